#pragma once

#include <QString>

#include "app/editor/wait_cursor.h"
#include "platform/file_dialog.h"

// Pieces the main commands share: the file dialog setup and the hourglass.
namespace editor {

// Open asks before creating a name that does not exist and opens a link as itself.
inline constexpr unsigned kOpenFlags =
    platform::OFN_CREATEPROMPT | platform::OFN_EXPLORER | platform::OFN_NODEREFERENCELINKS | platform::OFN_LONGNAMES;
// The saves ask before replacing an existing file.
inline constexpr unsigned kSaveFlags =
    platform::OFN_OVERWRITEPROMPT | platform::OFN_HIDEREADONLY | platform::OFN_EXPLORER | platform::OFN_LONGNAMES;

struct FileDialogSetup {
    QString filter; // "description|pattern"
    QString startFolder;
    QString suggestedName;
    QString defaultExt;
    QString title;
    unsigned flags = 0;
};

// Fills every field of the shared file dialog record that these dialogs rely on.
void FillFileDialog(const FileDialogSetup& setup);

} // namespace editor
