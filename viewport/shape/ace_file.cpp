#include "viewport/shape/ace_file.h"

#include <QStringList>
#include <QStringTokenizer>
#include <QtEndian>

#include <algorithm>

#include "viewport/shape/ace_dxt1.h"
#include "viewport/shape/sim_file.h"

namespace orbicam {
namespace {

constexpr qint64 kFlagsAt = 4;
constexpr qint64 kWidthAt = 8;
constexpr qint64 kHeightAt = 12;
constexpr qint64 kChannelsAt = 20;
constexpr qint64 kChannelTableAt = 152;
constexpr qint64 kChannelEntrySize = 16;
constexpr qint32 kLastPlaneFlags = 15;

bool readInt(const QByteArray& data, qint64 at, qint32& value)
{
    if (at < 0 || at + 4 > data.size())
        return false;
    value = qFromLittleEndian<qint32>(data.constData() + at);
    return true;
}

qint64 offsetTableAt(const AceImage& image)
{
    return kChannelTableAt + kChannelEntrySize * image.channels;
}

// The bytes of a row of planes: colour, then the mask, then (after the mask's whole bytes) alpha.
qint64 rowBytes(const AceImage& image)
{
    const qint64 w = image.width;
    if (image.channels == 5)
        return 3 * w + w / 8 + w;
    if (image.channels == 4)
        return 3 * w + (w + 7) / 8;
    return 3 * w;
}

AceImage damaged(AceImage image, const QString& why)
{
    image.status = AceStatus::Damaged;
    image.bgra.clear();
    image.error = why;
    return image;
}

// The planes of every row lie in the data: the picture is then at most four thirds of the data.
AceImage checkPlanes(const QByteArray& data, qint64 tableAt, AceImage image)
{
    const qint64 w = image.width;
    const qint64 h = image.height;
    // The colour planes alone take three bytes a pixel, so a picture larger than that cannot be
    // in the data.
    if (w > data.size() || h > data.size() || w * h > data.size() / 3 || tableAt + 4 * h > data.size())
        return damaged(image, QStringLiteral("the image is larger than the file"));
    const qint64 needed = rowBytes(image);
    const auto* bytes = reinterpret_cast<const uchar*>(data.constData());
    for (qint64 y = 0; y < h; ++y) {
        const qint64 row = qint64(qFromLittleEndian<quint32>(bytes + tableAt + 4 * y));
        if (row + needed > data.size())
            return damaged(image, QStringLiteral("row %1 lies outside the file").arg(y));
    }
    image.status = AceStatus::Described;
    return image;
}

void decodePlanes(const QByteArray& data, AceImage& image)
{
    const qint64 w = image.width;
    const qint64 h = image.height;
    const qint64 tableAt = offsetTableAt(image);
    const bool hasMask = image.channels == 4;
    const bool hasAlpha = image.channels == 5;
    const qint64 alphaAt = 3 * w + w / 8;
    image.bgra.resize(aceDecodedBytes(image));
    auto* out = reinterpret_cast<uchar*>(image.bgra.data());
    const auto* bytes = reinterpret_cast<const uchar*>(data.constData());
    for (qint64 y = 0; y < h; ++y) {
        const qint64 row = qint64(qFromLittleEndian<quint32>(bytes + tableAt + 4 * y));
        const uchar* red = bytes + row;
        const uchar* green = red + w;
        const uchar* blue = green + w;
        const uchar* mask = blue + w;
        const uchar* alpha = bytes + row + alphaAt;
        for (qint64 x = 0; x < w; ++x) {
            *out++ = blue[x];
            *out++ = green[x];
            *out++ = red[x];
            if (hasAlpha)
                *out++ = alpha[x];
            else if (hasMask)
                *out++ = (mask[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
            else
                *out++ = 255;
        }
    }
}

AceImage checkDxt1(const QByteArray& data, qint64 tableAt, AceImage image)
{
    qint32 imageAt = 0;
    qint32 byteCount = 0;
    if (!readInt(data, tableAt, imageAt) || !readInt(data, qint64(quint32(imageAt)), byteCount))
        return damaged(image, QStringLiteral("the offset table lies outside the file"));
    const qint64 blocksAt = qint64(quint32(imageAt)) + 4;
    const qint64 needed = dxt1ByteCount(image.width, image.height);
    if (byteCount < 0 || needed > byteCount || blocksAt + byteCount > data.size())
        return damaged(image, QStringLiteral("the DXT1 blocks lie outside the file"));
    image.blocksAt = blocksAt;
    image.status = AceStatus::Described;
    return image;
}

} // namespace

QString aceDescription(AceSource source, qint32 channels)
{
    if (source == AceSource::Dxt1)
        return channels == 3 ? QStringLiteral("DXT 16bit solid") : QStringLiteral("DXT 16bit + transparency");
    if (channels == 3)
        return QStringLiteral("RGB 24bit solid");
    if (channels == 4)
        return QStringLiteral("RGB 24bit + transparency");
    return QStringLiteral("RGB 32bit + translucency");
}

AceImage readAceImage(const QByteArray& data)
{
    AceImage image;
    if (!readInt(data, kFlagsAt, image.flags) || !readInt(data, kWidthAt, image.width) ||
        !readInt(data, kHeightAt, image.height) || !readInt(data, kChannelsAt, image.channels))
        return damaged(image, QStringLiteral("the header is cut short"));
    if (image.width != image.height && image.flags == 0) {
        image.status = AceStatus::Refused;
        return image;
    }
    image.source = image.flags > kLastPlaneFlags ? AceSource::Dxt1 : AceSource::Planes;
    image.description = aceDescription(image.source, image.channels);
    if (image.width <= 0 || image.height <= 0)
        return damaged(image, QStringLiteral("the image has no pixels"));
    if (image.channels < 0 || image.channels > (data.size() - kChannelTableAt) / kChannelEntrySize)
        return damaged(image, QStringLiteral("the channel table lies outside the file"));
    const qint64 tableAt = offsetTableAt(image);
    if (image.source == AceSource::Dxt1)
        return checkDxt1(data, tableAt, image);
    return checkPlanes(data, tableAt, image);
}

void decodeAcePixels(const QByteArray& data, AceImage& image)
{
    if (image.status != AceStatus::Described)
        return;
    if (image.source == AceSource::Dxt1)
        image.bgra = decodeDxt1Blocks(data.constData() + image.blocksAt, image.width, image.height);
    else
        decodePlanes(data, image);
    image.status = AceStatus::Decoded;
}

AceImage decodeAce(const QByteArray& data)
{
    AceImage image = readAceImage(data);
    decodeAcePixels(data, image);
    return image;
}

qint64 aceDecodedBytes(const AceImage& image)
{
    return qint64(image.width) * image.height * 4;
}

qint64 dxt1RowPitch(qint32 width)
{
    return dxt1ByteCount(width, 1);
}

qint32 aceTextureSide(qint32 side, bool powerOfTwo)
{
    if (!powerOfTwo)
        return side;
    qint64 above = 16;
    while (above <= side)
        above *= 2;
    return qint32(std::max<qint64>(8, above / 2));
}

QString findAceFile(const QString& fName, const QString& textureSearchPath, platform::CaseBlindFolders* folders)
{
    if (fName.isEmpty())
        return {};
    QString found = findSimFile(fName, folders);
    if (!found.isEmpty() || textureSearchPath.isEmpty())
        return found;
    const QStringList searched = textureSearchPath.split(QLatin1Char(';'));
    for (const QString& folder : searched) {
        found = findSimFile(folder + fName, folders);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

bool staysInsideFolder(const QString& windowsName)
{
    QString path = windowsName;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const bool absolute = path.startsWith(QLatin1Char('/')) || (path.size() >= 2 && path[1] == QLatin1Char(':'));
    if (absolute)
        return false;
    for (const QStringView part : QStringTokenizer(path, u'/'))
        if (part == u"..")
            return false;
    return true;
}

} // namespace orbicam
