#pragma once

#include <QString>

class QWidget;

// Starting a program on a document as the desktop starts it, through its application library
// (GIO): with an argument list and no shell between, a program that runs in a terminal in one.
// Each start gives why the program did not start, in words for the user; empty when it started. An
// empty file starts the program on no document.
namespace platform {

// An installed application by its desktop-file ID. folder, when given, is the working folder of an
// application whose entry names none of its own.
QString startApplication(const QString& id, const QString& file, const QString& folder);
// A command line of the user's own, a program and its options quoted as a shell quotes them, with
// the file as one more argument; the program must be there to start.
QString startCommandLine(const QString& commandLine, const QString& file, const QString& folder);
// A web or mail address, with the program the desktop has for its kind.
QString openAddress(const QString& address);
// A path as one word of a command line for startCommandLine, read back unchanged whatever it holds.
QString commandWord(const QString& path);

// Tells the user in a message box that program (empty when there was none to start) could not
// open document (a file's name or an address), and why.
void reportStartFailure(QWidget* owner, const QString& document, const QString& program, const QString& reason);

} // namespace platform
