#pragma once

#include <QString>

// How a window opens a document or address with another program. The windows that do are handed
// one, the desktop's unless they are told otherwise, so that tests see what would be opened while
// the desktop starts nothing.
namespace platform {

class DocumentOpener {
public:
    virtual ~DocumentOpener() = default;
    // Opens `file`, or an address, with the program the desktop has for `verb` ("Open" or "Edit").
    // What comes of it is the desktop's to tell the user; the caller goes on either way.
    virtual void open(const QString& verb, const QString& file) = 0;
};

// The desktop's: ShellOpenDocument, the document in a window of its own.
DocumentOpener& DesktopOpener();

} // namespace platform
