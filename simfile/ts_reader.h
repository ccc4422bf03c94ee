#pragma once

#include <QString>
#include <functional>

#include "simfile/ts_interfaces.h"

namespace platform::component {
class ServerModule;
}

// Reads the items of a simulator text file into a collection. There is no tokenizer: "(" and ")"
// are the only structure, everything else is free text split into words at blanks.
namespace quillset {

struct ReadOptions {
    // The first element of the file's type (FirstElement): "#name" for a counted list, "*" for the
    // reference type, else the element name to skip to ("" skips nothing).
    QString firstElement;
    // The file's length in bytes, the base of the progress percentage.
    qint64 fileLength = 0;
    // Called with the percentage each time the progress passes the next tenth.
    std::function<void(qint32 percent)> progress;
    // The module the new items count in (may be null).
    platform::component::ServerModule* module = nullptr;
};

// Appends the items of `text` (the file's text without byte-order mark) to `items`. Error 5 for a
// counted list without its element name, 6 for a token beyond position 32767 of the read buffer or
// a run of more than 32767 words; the items read so far stay.
void readTSText(const QString& text, const ReadOptions& options, Collection& items);

} // namespace quillset
