#pragma once

#include <QString>

// The one open/save dialog record that every file dialog of the program fills and reuses. A caller
// sets every field it relies on before each call; a field it leaves alone keeps what the previous
// dialog left in it, as the record is shared on purpose.
namespace platform {

// Dialog flags with the values the callers pass.
enum FileDialogFlags : unsigned {
    OFN_OVERWRITEPROMPT = 0x2,
    OFN_HIDEREADONLY = 0x4,
    OFN_ENABLEHOOK = 0x20,
    OFN_PATHMUSTEXIST = 0x800,
    OFN_FILEMUSTEXIST = 0x1000,
    OFN_CREATEPROMPT = 0x2000, // an open dialog asks before it gives back a name that does not exist
    OFN_EXPLORER = 0x80000,
    OFN_NODEREFERENCELINKS = 0x100000,
    OFN_LONGNAMES = 0x200000,
    OFN_ENABLESIZING = 0x800000,
};

struct FileDialogRecord {
    // Filter as description/pattern pairs joined by '|', e.g. "Text (*.txt)|*.txt|All|*.*";
    // a pattern may hold several globs separated by ';'.
    QString filter;
    QString initialDir;
    QString fileName;   // in: suggested name; out: the chosen full path
    QString fileTitle;  // out: the chosen file's name without its folder
    QString defaultExt; // without the dot; appended when the typed name has no extension
    QString title;
    unsigned flags = 0;
    bool thumbnailHook = false; // the open dialog shows its file list as thumbnails once it exists
};

// The program-wide record.
FileDialogRecord& FileDialog();

} // namespace platform
