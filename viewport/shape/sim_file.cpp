#include "viewport/shape/sim_file.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include "platform/case_blind_path.h"
#include "viewport/shape/compress_zit.h"

namespace orbicam {
namespace {

constexpr char kPlainMark = '@';
constexpr quint32 kUnknownSizeField = 0x40404040;

bool isCompressedHeader(const char* header)
{
    return quint8(header[7]) > quint8(kPlainMark);
}

qint32 inflatedSize(const char* header)
{
    const quint32 field = qFromLittleEndian<quint32>(header + 8);
    return field == kUnknownSizeField ? kUnknownInflatedSize : qint32(field);
}

QString fileErrorInfo(qint32 number, const QString& description)
{
    return QStringLiteral("Error %1 %2").arg(number).arg(description);
}

} // namespace

QString findSimFile(const QString& windowsName)
{
    if (windowsName.isEmpty())
        return {};
    QString path = windowsName;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    path = platform::caseBlindPath(path);
    return QFileInfo(path).isFile() ? path : QString();
}

qint32 simFileData(QByteArray file, QByteArray& bData)
{
    bData.clear();
    if (file.size() <= kSimFileHeaderSize)
        return kInputPastEnd;
    const bool compressed = isCompressedHeader(file.constData());
    const qint32 size = inflatedSize(file.constData());
    // Dropping the header of an array no one else holds moves its start, without a copy.
    bData = std::move(file);
    bData.remove(0, kSimFileHeaderSize);
    if (!compressed)
        return 0;
    CompressZIt zit;
    return zit.DecompressData(bData, size);
}

qint32 readFile(const QString& fName, QByteArray& bData, QString& info)
{
    bData.clear();
    const QString path = findSimFile(fName);
    if (path.isEmpty()) {
        info = fileErrorInfo(kFileNotFound, QStringLiteral("File not found"));
        return kFileNotFound;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        info = fileErrorInfo(kPathFileAccess, QStringLiteral("Path/File access error"));
        return kPathFileAccess;
    }
    QByteArray whole = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        info = fileErrorInfo(kPathFileAccess, QStringLiteral("Path/File access error"));
        return kPathFileAccess;
    }
    const qint32 result = simFileData(std::move(whole), bData);
    if (result == kInputPastEnd)
        info = fileErrorInfo(kInputPastEnd, QStringLiteral("Input past end of file"));
    return result;
}

QString inflateFailureInfo(qint32 zlibCode)
{
    return QStringLiteral("Error %1 %2").arg(zlibCode).arg(zlibResultText(zlibCode));
}

} // namespace orbicam
