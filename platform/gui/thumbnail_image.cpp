#include "platform/gui/thumbnail_image.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include "platform/png_layout.h"
#include "platform/regular_file.h"

namespace platform {
namespace {

const QByteArray kPng = QByteArrayLiteral("png");

Thumbnail refused(ThumbnailOutcome outcome)
{
    return Thumbnail{outcome, QImage()};
}

} // namespace

QByteArray pictureFormatOfName(const QString& fileName)
{
    static const QList<QByteArray> readable = QImageReader::supportedImageFormats();
    const QByteArray format = QFileInfo(fileName).suffix().toLower().toLatin1();
    return readable.contains(format) ? format : QByteArray();
}

Thumbnail makeThumbnail(QIODevice& device, const QByteArray& format, int side)
{
    if (format.isEmpty() || side < 1)
        return refused(ThumbnailOutcome::NotAPicture);
    if (device.size() > kThumbnailMaxFileBytes)
        return refused(ThumbnailOutcome::TooManyBytes);
    // A chunk claiming more bytes than the file holds makes libpng allocate them before it finds out.
    if (format == kPng && (!PngLayoutFits(device) || !device.seek(0)))
        return refused(ThumbnailOutcome::WrongContent);

    QImageReader reader(&device, format);
    // A name's format or none: Qt would otherwise try every other format on content it refuses.
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    const QSize size = reader.size();
    if (!reader.canRead() || !size.isValid() || size.isEmpty())
        return refused(ThumbnailOutcome::WrongContent);
    if (qint64(size.width()) * size.height() > kThumbnailMaxPixels)
        return refused(ThumbnailOutcome::TooManyPixels);
    // JPEG decodes scaled down at once; other formats decode whole and are scaled afterwards.
    if (size.width() > side || size.height() > side)
        reader.setScaledSize(size.scaled(side, side, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    QImage image = reader.read();
    if (image.isNull())
        return refused(ThumbnailOutcome::Undecodable);
    // A GIF whose screen has no height reports its first frame's size but decodes to its screen's
    // width (within Qt's allocation limit).
    if (image.width() > side || image.height() > side)
        image = image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return Thumbnail{ThumbnailOutcome::Made, image};
}

Thumbnail makeThumbnail(const QString& path, int side)
{
    const QByteArray format = pictureFormatOfName(path);
    if (format.isEmpty())
        return refused(ThumbnailOutcome::NotAPicture);
    QFile file;
    switch (OpenRegularFile(file, path)) {
    case RegularFileOpen::Opened: break;
    case RegularFileOpen::NotRegular: return refused(ThumbnailOutcome::NotRegular);
    case RegularFileOpen::Missing:
    case RegularFileOpen::CannotOpen: return refused(ThumbnailOutcome::CannotOpen);
    }
    return makeThumbnail(file, format, side);
}

} // namespace platform
