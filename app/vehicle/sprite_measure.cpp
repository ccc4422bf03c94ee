#include "app/vehicle/sprite_measure.h"
#include "app/vehicle/sprite_picture_check.h"

#include <FreeImage.h>
#include <QFile>

namespace editor {

static_assert(FIF_PNG == kFreeImagePng, "FreeImage's PNG format code");

namespace {
constexpr unsigned kBackgroundIndex = 255;
}

void EnsureFreeImage()
{
    static const bool initialised = [] {
        FreeImage_Initialise(FALSE);
        return true;
    }();
    Q_UNUSED(initialised);
}

qint32 GetSpriteWidth(const QString& path)
{
    EnsureFreeImage();
    FIBITMAP* picture = SpritePictureFits(path) ? FreeImage_Load(static_cast<FREE_IMAGE_FORMAT>(kFreeImagePng),
                                                                 QFile::encodeName(path).constData(), 0)
                                                : nullptr;
    const qint64 w = picture ? FreeImage_GetWidth(picture) : 0;
    const qint64 h = picture ? FreeImage_GetHeight(picture) : 0;

    qint64 minLeft = w;
    qint64 maxRight = 0;
    // One value for every read: a read that fails (no palette) leaves the previous index in place,
    // so a picture without a palette reads as all foreground.
    BYTE index = 0;
    auto isForeground = [&](qint64 x, qint64 y) {
        FreeImage_GetPixelIndex(picture, unsigned(x), unsigned(y), &index);
        return index != kBackgroundIndex;
    };
    for (qint64 y = 0; y < h; ++y) {
        qint64 left = w;
        for (qint64 x = 0; x < w; ++x)
            if (isForeground(x, y)) {
                left = x;
                break;
            }
        qint64 right = -1;
        for (qint64 x = w - 1; x >= 0; --x)
            if (isForeground(x, y)) {
                right = x;
                break;
            }
        minLeft = std::min(minLeft, left);
        maxRight = std::max(maxRight, right);
    }
    if (picture)
        FreeImage_Unload(picture);
    return qint32(maxRight - minLeft + 1);
}

} // namespace editor
