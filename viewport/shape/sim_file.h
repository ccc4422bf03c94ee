#pragma once

// Simulator files: a 16-byte header, then the data, plain or as a zlib stream.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace orbicam {

// Byte 7 above '@' marks a compressed file; "@@@@" in the size field means "unknown".
constexpr int kSimFileHeaderSize = 16;
constexpr qint32 kUnknownInflatedSize = 0x200000;

// File errors of readFile, numbered as the system numbers them.
constexpr qint32 kFileNotFound = 53;
constexpr qint32 kInputPastEnd = 62;
constexpr qint32 kPathFileAccess = 75;

// Turns a file name from a shape or a setting (backslashes, any letter case) into the path of the
// existing file; "" when there is none.
QString findSimFile(const QString& windowsName);

// The data of a whole file's bytes: from byte 16 on, inflated when the header says so. Returns 0,
// or zlib's negative result code (bData then holds the stream as read). Files shorter than 17 bytes
// give kInputPastEnd with bData empty. A file handed over whole (moved in) is not copied.
qint32 simFileData(QByteArray file, QByteArray& bData);

// Reads fName (found by findSimFile) and gives its simFileData in bData. Returns 0; a positive file
// error number, with info set to "Error " + number + " " + description; or zlib's negative code with
// info untouched.
qint32 readFile(const QString& fName, QByteArray& bData, QString& info);

// The report for a compressed file that zlib rejects: "Error " + code + " " + description.
QString inflateFailureInfo(qint32 zlibCode);

} // namespace orbicam
