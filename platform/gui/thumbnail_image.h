#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

class QIODevice;

// Small pictures of picture files, made the careful way a desktop makes them: a file is read only in
// the format its name claims, its size is read before anything else, and a picture that would cost
// much to decode gets no thumbnail at all. Any thread may make them.
namespace platform {

// What became of a file's thumbnail.
enum class ThumbnailOutcome {
    Made,
    NotRegular,    // a folder, FIFO, device or socket: not opened for reading
    CannotOpen,    // missing, or no access
    TooManyBytes,  // a larger file than any picture worth a thumbnail
    NotAPicture,   // its name names no picture format that can be read
    WrongContent,  // not a picture of the format its name claims, or one whose size cannot be read
    TooManyPixels, // its size claims more pixels than a thumbnail may decode
    Undecodable,   // its pixels could not be read
};

struct Thumbnail {
    ThumbnailOutcome outcome = ThumbnailOutcome::NotAPicture;
    QImage image; // at most side x side pixels, the picture's aspect kept; null unless Made
};

// The limits of one thumbnail: the bytes of its file, and the pixels its picture may claim (5120 x
// 4096). The pixels bound what any format decodes whole: a progressive JPEG keeps six bytes for each
// pixel of the full picture, even when it decodes scaled down, which stays within the 128 MB Qt lets
// one picture take.
constexpr qint64 kThumbnailMaxFileBytes = qint64(32) << 20;
constexpr qint64 kThumbnailMaxPixels = qint64(20) << 20;

// The picture format a file name claims, from its suffix ("7.PNG" claims "png"); empty when it
// names none that can be read.
QByteArray pictureFormatOfName(const QString& fileName);

// A thumbnail of the picture in the device, read as `format` and as nothing else.
Thumbnail makeThumbnail(QIODevice& device, const QByteArray& format, int side);
// The same for a file, in the format its name claims. Opens only regular files, so a name that leads
// to a FIFO or a device costs nothing.
Thumbnail makeThumbnail(const QString& path, int side);

} // namespace platform
