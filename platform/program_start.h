#pragma once

#include <QList>
#include <QString>

class QWidget;

// Starting a program on a document as the desktop starts it, through its application library
// (GIO): with an argument list and no shell between, a program that runs in a terminal in one.
// The program gets none of this program's standard streams: their input and output are the null
// device. Each start gives why the program did not start, in words for the user; empty when it
// started. An empty file starts the program on no document.
namespace platform {

// A program that did not start, and why.
struct StartFailure {
    QString program; // as the user knows it; empty when there was none to start
    QString reason;
};

// How a command line's program starts when no installed application's entry starts it; where one
// does, it starts as that entry has it, in a terminal or on its own.
enum class UnlistedProgram {
    OwnWindow, // it shows a window of its own
    InTerminal, // it shows only in a terminal, as the editor the user's VISUAL names does
};

// An installed application by its desktop-file ID. folder, when given, is the working folder of an
// application whose entry names none of its own.
QString startApplication(const QString& id, const QString& file, const QString& folder);
// A command line of the user's own, a program and its options quoted as a shell quotes them, with
// the file as one more argument; the program must be there to start.
QString startCommandLine(const QString& commandLine, const QString& file, const QString& folder,
                         UnlistedProgram unlisted);
// A web or mail address, with the program the desktop has for its kind.
QString openAddress(const QString& address);
// A path as one word of a command line for startCommandLine, read back unchanged whatever it holds.
QString commandWord(const QString& path);

// The words that tell the user that the programs tried (in that order) could not open document (a
// file's name or an address), and why.
QString startFailureText(const QString& document, const QList<StartFailure>& failures);
// Tells the user so in a message box.
void reportStartFailure(QWidget* owner, const QString& document, const QList<StartFailure>& failures);

} // namespace platform
