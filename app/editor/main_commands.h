#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class QWidget;

namespace platform {
class RichEdit;
class StatusBar;
class WindowPlacement;
} // namespace platform

// The commands of the main window (New, Open, Generate, the three saves, Options, About) as
// functions over the window's pieces, so that each can run without the whole window.
namespace editor {

class VehicleDefinition;

// What a command works on. The main window hands out its own pieces; tests build their own.
struct CommandTarget {
    QWidget* owner = nullptr; // parent of every dialog and message box
    QString programFolder;    // holds the outside compiler; ends with the separator
    VehicleDefinition* vehicle = nullptr;
    platform::RichEdit* xmlBox = nullptr;     // the XML page
    platform::StatusBar* statusBar = nullptr; // holds the panel "xml"
    std::function<void()> newVehicle;         // the window's new-vehicle reset
};

// New: asks whether unsaved changes may go; on Yes resets the window. True when it reset.
bool RunNew(const CommandTarget& target);

// Open: a definition file is read and then applied to a fresh vehicle; object XML is imported into
// a fresh vehicle. Either moves WorkingFolder to the file's folder; any other kind does nothing.
void RunOpen(const CommandTarget& target);

// Generate: rebuilds the sprite list, puts the object XML on the XML page and shows its line
// position in the status bar.
void RunGenerate(const CommandTarget& target);

// The save flows. Each asks for a file every time and replaces it atomically.
void RunSaveDefinitionAs(const CommandTarget& target);
void RunSaveXMLAs(const CommandTarget& target);
// Compiles the XML page with the outside compiler and puts its object file at the chosen place.
void RunSaveDATAs(const CommandTarget& target);

// Options, modal and centred on its owner through `placement`, saving the settings file in the
// program folder; About, modal without an owner, with the manual and read-me of the program folder.
void RunOptions(QWidget* owner, const QString& programFolder, platform::WindowPlacement& placement);
void RunAbout(const QString& programFolder);

// The kind of a chosen file title: the three characters after its last "." (the first three when
// there is none), in lower case. "def" and "xml" are the kinds Open knows.
QString OpenKindOfTitle(const QString& title);

// The name a save dialog suggests: the internal name without surrounding blanks, "." and the
// extension ("NEW     " gives "NEW.def").
QString SuggestedFileName(const VehicleDefinition& vehicle, const QString& extension);

// The folder of a path: everything up to and including its last separator; "" when it has none.
QString FolderOfPath(const QString& path);

// The bytes of a saved object XML file: every CR of the page becomes CR LF, and one CR LF ends it.
QByteArray XmlFileBytes(const QString& pageText);

// The bytes handed to the outside compiler: the page unchanged (single CR line breaks) and CR LF.
QByteArray CompilerInputBytes(const QString& pageText);

// The name of the compiler's input for a chosen title: up to and including its first ".", then
// "xml" ("NEW.dat" gives "NEW.xml"; a title without "." gives "xml").
QString CompilerInputName(const QString& title);

// Replaces path with bytes atomically: a failed write leaves what stood there untouched.
bool ReplaceFileContents(const QString& path, const QByteArray& bytes, QString* error);

} // namespace editor
