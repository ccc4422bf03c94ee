#pragma once

// Simulator files: a 16-byte header, then the data, plain or as a zlib stream.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

class QFile;

namespace platform {
class CaseBlindFolders;
}

namespace orbicam {

// Byte 7 above '@' marks a compressed file; "@@@@" in the size field means "unknown".
constexpr int kSimFileHeaderSize = 16;
constexpr qint32 kUnknownInflatedSize = 0x200000;

// No real simulator file comes near these sizes: real shapes inflate to well under 64 MB, the
// largest texture a device takes (4096 square, five planes, with its smaller levels) to about 92 MB,
// and text shapes take up to about four times the bytes of their binary form. A file or data beyond
// them is refused before it costs that much memory. Shapes have the tighter cap because what a
// model holds grows with the shape's data many times over (each trilist is a buffer and a state
// block on the device), so a small compressed file must not unfold into gigabytes.
constexpr qint64 kMaxSimFileSize = qint64(256) << 20;      // bytes of a file as it stands on disk
constexpr qint64 kMaxInflatedSize = qint64(128) << 20;     // bytes any compressed file's data inflates to
constexpr qint64 kMaxShapeInflatedSize = qint64(64) << 20; // bytes a compressed shape's data inflates to

// File errors of readFile, numbered as the system numbers them.
constexpr qint32 kFileTooLarge = 7;
constexpr qint32 kFileNotFound = 53;
constexpr qint32 kInputPastEnd = 62;
constexpr qint32 kPathFileAccess = 75;

// Turns a file name from a shape or a setting (backslashes, any letter case) into the path of the
// existing regular file; "" when there is none. With folders (may be null) the name is found in what
// they have listed, without asking the system.
QString findSimFile(const QString& windowsName, platform::CaseBlindFolders* folders = nullptr);

// The data of a whole file's bytes: from byte 16 on, inflated when the header says so. Returns 0,
// or zlib's negative result code (bData then holds the stream as read). Files shorter than 17 bytes
// give kInputPastEnd, data that would inflate beyond maxInflated kFileTooLarge, both with bData
// empty. A file handed over whole (moved in) is not copied.
qint32 simFileData(QByteArray file, QByteArray& bData, qint64 maxInflated = kMaxInflatedSize);

// Reads fName (found by findSimFile: a regular file, whatever its case) and gives its simFileData
// in bData. No more than the file's size when opened is read, and a file beyond kMaxSimFileSize not
// at all. Returns 0; a positive file error number, with info set to "Error " + number + " " +
// description, the description naming fName; or zlib's negative code with info untouched.
qint32 readFile(const QString& fName, QByteArray& bData, QString& info, qint64 maxInflated = kMaxInflatedSize);

// readFile in its steps, for a name already found (path, "" when there is none): the file opened
// (0, or a file error with its report in info), then its data read.
qint32 readFoundFile(const QString& path, const QString& fName, QByteArray& bData, QString& info,
                     qint64 maxInflated = kMaxInflatedSize);
qint32 openSimFile(QFile& file, const QString& path, const QString& fName, QString& info);
qint32 readSimFile(QFile& file, const QString& fName, QByteArray& bData, QString& info,
                   qint64 maxInflated = kMaxInflatedSize);

// The report for a compressed file that zlib rejects: "Error " + code + " " + description.
QString inflateFailureInfo(qint32 zlibCode);

} // namespace orbicam
