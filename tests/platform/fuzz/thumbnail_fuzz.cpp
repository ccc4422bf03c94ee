// Fuzz entry: a file's bytes made into a thumbnail as each picture format its name could claim.
#include <QBuffer>
#include <QImageReader>
#include <cstddef>
#include <cstdint>

#include "platform/gui/thumbnail_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    constexpr int kSide = 64;
    static const QList<QByteArray> formats = QImageReader::supportedImageFormats();
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const QByteArray& format : formats) {
        QBuffer device(&bytes);
        device.open(QIODevice::ReadOnly);
        const platform::Thumbnail made = platform::makeThumbnail(device, format, kSide);
        if (made.outcome == platform::ThumbnailOutcome::Made &&
            (made.image.isNull() || made.image.width() > kSide || made.image.height() > kSide))
            __builtin_trap();
    }
    return 0;
}
