#pragma once

#include <QString>

#include "platform/file_dialog.h"

class QWidget;

// Every question the program asks a person goes through one installable interface, so tests can
// answer them from a script. The default answers with real Qt dialogs once the GUI part of the
// platform is loaded; without it messages go to the error stream and questions are closed unasked.
// It is the program's one seam installed for the whole process (other seams are handed to the
// windows that use them): questions come from deep inside the libraries, with no window at hand to
// pass one down. The platform is a shared library, so the program, its libraries and their tests
// see one seam.
namespace platform {

// Message box styles: buttons in the low nibble, icon in the next, default button in the third.
enum MsgBoxStyle : int {
    vbOKOnly = 0x0,
    vbOKCancel = 0x1,
    vbAbortRetryIgnore = 0x2,
    vbYesNoCancel = 0x3,
    vbYesNo = 0x4,
    vbRetryCancel = 0x5,
    vbCritical = 0x10,
    vbQuestion = 0x20,
    vbExclamation = 0x30,
    vbInformation = 0x40,
    vbDefaultButton2 = 0x100,
    vbDefaultButton3 = 0x200,
};

enum MsgBoxResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

class Prompts {
public:
    virtual ~Prompts() = default;
    // Returns one of MsgBoxResult.
    virtual int messageBox(QWidget* owner, const QString& text, int style, const QString& title) = 0;
    // Returns the typed text, or the empty string when cancelled.
    virtual QString inputBox(QWidget* owner, const QString& prompt, const QString& title,
                             const QString& defaultText) = 0;
    // Shows the record as an open (save == false) or save dialog; fills fileName and fileTitle and
    // returns true when the user chose a file.
    virtual bool fileDialog(QWidget* owner, FileDialogRecord& record, bool save) = 0;
    // Returns the chosen folder, or the empty string when cancelled.
    virtual QString pickFolder(QWidget* owner, const QString& title, const QString& startFolder) = 0;
};

// The prompts in force; Qt dialogs unless a test installed others.
Prompts& prompts();
// Installs replacement prompts (not owned) and returns the ones they replace; nullptr goes back to
// the defaults.
Prompts* setPrompts(Prompts* replacement);
// The defaults (not owned, never null): the GUI part of the platform sets its Qt dialogs here.
void setDefaultPrompts(Prompts* defaults);

// Shorthands with the program description as title.
int MsgBox(QWidget* owner, const QString& text, int style = vbOKOnly);
QString InputBox(QWidget* owner, const QString& prompt, const QString& defaultText = QString());

} // namespace platform
