#pragma once

#include <QString>

class QComboBox;

namespace platform {

class RichEdit;

// Opens a document with the desktop's program for it, or a web or mail address with the desktop's
// browser or mail program; or edits a document with the user's editor ($VISUAL, in a terminal
// unless an installed application starts it on its own) or else the desktop's text editor. verb is
// "open" or "edit" (any case). When there is no program for the file, or the verb is another, the
// Open With window shows for it, and the call returns at once, leaving the choice to the user.
// A program that cannot be started is reported to the user. folder is the working folder of a
// program started here; a document takes no parameters and the desktop decides how its window
// shows. Returns above 32 on success, 0 after showing the Open With window, 2 when the file does
// not exist, 5 when the program could not be started (callers ignore it).
int ShellOpenDocument(const QString& verb, const QString& file, const QString& parameters = QString(),
                      const QString& folder = QString(), int show = 1);
// The program's temporary folder, ending with the separator: a folder of this user's alone below
// the system's temporary folder. Empty when there is none or it cannot be made private.
QString GetTempFolder();
// Switches off crash reporting dialogs for the rest of the process.
void SuppressCrashDialog();
// Makes the edit part of an option list read-only; returns nonzero when it had one.
int MakeComboEditReadOnly(QComboBox* combo);
int GetCaretLine(const RichEdit* control);
int GetLineCount(const RichEdit* control);
// View commands for SetDialogViewMode, with the numbers the callers pass.
enum DialogView : int {
    DialogViewIcons = 0x7029,
    DialogViewList = 0x702B,
    DialogViewDetails = 0x702C,
    DialogViewThumbnails = 0x702D,
    DialogViewTiles = 0x702E,
};
// The view the bogey-position open dialog switches its file list to (thumbnails), once, when it
// opens; the user may change it afterwards.
void SetDialogViewMode(int mode);
int DialogViewMode();

} // namespace platform
