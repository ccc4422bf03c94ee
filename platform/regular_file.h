#pragma once

#include <QString>

class QFile;

// Names the program reads come from files, settings and folder listings, so any of them may lead
// to a FIFO, a device or a socket: opening one of those blocks, or reads without end. Such a name
// counts as a file that cannot be read, at once.
namespace platform {

enum class RegularFileOpen {
    Opened,     // a regular file, open for reading
    CannotOpen, // missing, no access, or any other failure to open
    NotRegular, // opened, but a folder, FIFO, device or socket: closed again
};

// Opens the file at path for reading, after links, when it is a regular file; file is left closed
// otherwise. Never blocks, whatever the name leads to (or comes to lead to while it is opened).
RegularFileOpen OpenRegularFile(QFile& file, const QString& path);

// Whether path leads to a regular file now, after links; asks without opening it.
bool IsRegularFile(const QString& path);

} // namespace platform
