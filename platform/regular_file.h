#pragma once

#include <QString>

#include <limits>

class QByteArray;
class QFile;

// Names the program reads come from files, settings and folder listings, so any of them may lead
// to a FIFO, a device or a socket: opening one of those blocks, acts on the device, or reads
// without end. Such a name counts as a file that cannot be read, at once, and is not opened.
namespace platform {

enum class RegularFileOpen {
    Opened,     // a regular file, open for reading (or read whole)
    Missing,    // nothing under that name, or a link that leads nowhere
    CannotOpen, // no access, too large to read, replaced while opened, or any other failure
    NotRegular, // a folder, FIFO, device or socket: not opened (or closed again at once)
};

// Opens the file at path for reading, after links, when it is a regular file; file is left closed
// otherwise, and reason, when given, says why. What the name leads to is looked at first and
// opened only when it is a regular file; what was opened is kept only when it is still that file.
// Never blocks, whatever the name leads to (or comes to lead to while it is opened).
RegularFileOpen OpenRegularFile(QFile& file, const QString& path, QString* reason = nullptr);

// Reads the whole regular file at path into bytes: as many bytes as it held when it was opened. A
// file of more than largest bytes is not read (CannotOpen).
RegularFileOpen ReadRegularFile(const QString& path, QByteArray& bytes, QString* reason = nullptr,
                                qint64 largest = std::numeric_limits<qint64>::max());

// Reads a file chosen in an open dialog that offered to create it: a missing one is created empty
// and reads as no bytes. False, with reason, when it cannot be read or created.
bool ReadOrCreateFile(const QString& path, QByteArray& bytes, QString* reason = nullptr);

// Whether path leads to a regular file now, after links; asks without opening it.
bool IsRegularFile(const QString& path);

} // namespace platform
