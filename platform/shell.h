#pragma once

#include <QString>

class QComboBox;

namespace platform {

class RichEdit;

// Opens or edits a document with the desktop's associated program. verb is "open" or "edit";
// when the desktop knows no program for the file, an "Open with" choice of our own is shown.
// Returns above 32 on success, a shell error code otherwise (callers ignore it).
int ShellOpenDocument(const QString& verb, const QString& file, const QString& parameters = QString(),
                      const QString& folder = QString(), int show = 1);
// The temporary folder, ending with the separator; empty when there is none.
QString GetTempFolder();
// Switches off crash reporting dialogs for the rest of the process.
void SuppressCrashDialog();
// Makes the edit part of an option list read-only; returns nonzero when it had one.
int MakeComboEditReadOnly(QComboBox* combo);
int GetCaretLine(const RichEdit* control);
int GetLineCount(const RichEdit* control);
// The view the bogey-position open dialog switches its file list to (thumbnails).
void SetDialogViewMode(int mode);
int DialogViewMode();

} // namespace platform
