/*
 * Turns simulator files into their data. A name with backslashes and any letter case is resolved
 * to an existing regular file, the file is read whole into a buffer from takeLoadBuffer, and the
 * 16-byte header is dropped, the rest being inflated when byte 7 says so. readFile runs
 * findSimFile, openSimFile and readSimFile in turn through readFoundFile. A file error fills info
 * and returns its number, while a zlib failure returns its negative code with info untouched.
 */
#include "viewport/shape/sim_file.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>

#include <zlib.h>

#include "platform/case_blind_path.h"
#include "platform/regular_file.h"
#include "viewport/shape/compress_zit.h"
#include "viewport/shape/load_buffers.h"

namespace orbicam {
namespace {

constexpr char kPlainMark = '@';
constexpr quint32 kUnknownSizeField = 0x40404040;
constexpr qint64 kMegabyte = qint64(1) << 20;

bool isCompressedHeader(const char* header)
{
    // Compared as unsigned bytes, so any value from 0x41 up, including those above 0x7F, marks the
    // data compressed.
    return quint8(header[7]) > quint8(kPlainMark);
}

qint32 inflatedSize(const char* header)
{
    const quint32 field = qFromLittleEndian<quint32>(header + 8);
    // The field is little-endian at bytes 8 to 11; "@@@@" there gives kUnknownInflatedSize as the
    // size to inflate to.
    return field == kUnknownSizeField ? kUnknownInflatedSize : qint32(field);
}

qint32 fileError(QString& info, qint32 number, const QString& description, const QString& fName)
{
    // For example 53, "File not found" and "a.s" give "Error 53 File not found: a.s"; the number
    // is also returned so callers can return this call directly.
    info = QStringLiteral("Error %1 %2: %3").arg(number).arg(description, fName);
    return number;
}

} // namespace

QString findSimFile(const QString& windowsName, platform::CaseBlindFolders* folders)
{
    if (windowsName.isEmpty())
        return {};
    QString path = windowsName;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (folders) {
        const platform::CaseBlindFolders::Entry found = folders->find(path);
        // With folders, only their listing is consulted, and a name that resolves to anything but
        // a file gives "".
        return found.kind == platform::CaseBlindFolders::Kind::File ? found.path : QString();
    }
    path = platform::caseBlindPath(path);
    return QFileInfo(path).isFile() ? path : QString();
}

qint32 simFileData(QByteArray file, QByteArray& bData, qint64 maxInflated)
{
    bData.clear();
    // At least one byte must follow the header, so a 16-byte file is refused like a shorter one.
    if (file.size() <= kSimFileHeaderSize)
        return kInputPastEnd;
    const bool compressed = isCompressedHeader(file.constData());
    const qint32 size = inflatedSize(file.constData());
    // Dropping the header of an array no one else holds moves its start, without a copy.
    bData = std::move(file);
    bData.remove(0, kSimFileHeaderSize);
    if (!compressed)
        return 0;
    // The size field is outside input: inflating stops at the cap, whatever it claims.
    const bool capped = size > maxInflated;
    CompressZIt zit;
    QByteArray stream = bData; // held on to, so that it can be kept once it is inflated
    const qint32 rc = zit.DecompressData(bData, capped ? qint32(maxInflated) : size);
    keepLoadBuffer(stream);    // kept only when bData no longer shares it
    if (capped && (rc == Z_BUF_ERROR || (rc == 0 && bData.size() > maxInflated))) {
        bData.clear();
        return kFileTooLarge;
    }
    return rc;
}

qint32 openSimFile(QFile& file, const QString& path, const QString& fName, QString& info)
{
    switch (platform::OpenRegularFile(file, path)) {
    case platform::RegularFileOpen::Opened: return 0;
    case platform::RegularFileOpen::Missing:
    case platform::RegularFileOpen::NotRegular: break;
    case platform::RegularFileOpen::CannotOpen:
        return fileError(info, kPathFileAccess, QStringLiteral("Path/File access error"), fName);
    }
    return fileError(info, kFileNotFound, QStringLiteral("File not found"), fName);
}

qint32 readSimFile(QFile& file, const QString& fName, QByteArray& bData, QString& info, qint64 maxInflated)
{
    bData.clear();
    // As many bytes as the file held when it was opened.
    const qint64 size = file.size();
    // Checked before any buffer is taken, so an oversized file costs no memory.
    if (size > kMaxSimFileSize)
        return fileError(info, kFileTooLarge,
                         QStringLiteral("File too large (%1 MB; no simulator file holds more than %2 MB)")
                             .arg(size / kMegabyte)
                             .arg(kMaxSimFileSize / kMegabyte),
                         fName);
    QByteArray whole = takeLoadBuffer(qsizetype(size));
    qint64 filled = 0;
    // read may return fewer bytes than asked, so it is called until the buffer is full or the file
    // ends early.
    while (filled < whole.size()) {
        const qint64 got = file.read(whole.data() + filled, whole.size() - filled);
        if (got < 0)
            return fileError(info, kPathFileAccess, QStringLiteral("Path/File access error"), fName);
        if (got == 0)
            break; // the file shrank since it was opened
        filled += got;
    }
    // A file that shrank is parsed at the length actually read.
    whole.truncate(qsizetype(filled));
    const qint32 result = simFileData(std::move(whole), bData, maxInflated);
    // Only these two codes get a report; a negative zlib code is returned with info as it was.
    if (result == kInputPastEnd)
        fileError(info, kInputPastEnd, QStringLiteral("Input past end of file"), fName);
    if (result == kFileTooLarge)
        fileError(info, kFileTooLarge,
                  QStringLiteral("File too large (its data inflates to more than %1 MB, beyond any real simulator file of its kind)")
                      .arg(maxInflated / kMegabyte),
                  fName);
    return result;
}

qint32 readFoundFile(const QString& path, const QString& fName, QByteArray& bData, QString& info, qint64 maxInflated)
{
    bData.clear();
    if (path.isEmpty())
        return fileError(info, kFileNotFound, QStringLiteral("File not found"), fName);
    QFile file;
    if (const qint32 rc = openSimFile(file, path, fName, info))
        return rc;
    return readSimFile(file, fName, bData, info, maxInflated);
}

qint32 readFile(const QString& fName, QByteArray& bData, QString& info, qint64 maxInflated)
{
    return readFoundFile(findSimFile(fName), fName, bData, info, maxInflated);
}

QString inflateFailureInfo(qint32 zlibCode)
{
    return QStringLiteral("Error %1 %2").arg(zlibCode).arg(zlibResultText(zlibCode));
}

} // namespace orbicam
