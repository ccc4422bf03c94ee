#pragma once

#include <QByteArray>
#include <QString>

#include "simfile/ts_interfaces.h"

// Writes an item tree as a Unicode simulator text file: the byte-order mark, the header line, an
// empty line and the items in the bracketed form with tab indentation, all in UTF-16LE with CR LF.
namespace quillset {

struct WriteOptions {
    // The header line (U+00FF U+00FE, then the signature if any).
    QString firstLine;
    // A counted list file: its first top-level item is the count line, written as a bare word.
    bool countedList = false;
    // Car-spawner files end with a line end and a closing parenthesis.
    bool carSpawnerEnding = false;
};

// Error 6 for more than 32767 items in one collection, 13 for an object that is not an item, 91
// for an item without a children collection.
QByteArray writeTSFile(const Collection& items, const WriteOptions& options);

} // namespace quillset
