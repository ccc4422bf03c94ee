// Fuzz entry: a sprite picture's bytes, checked, measured and listed as the sprite list does it. The
// measure and the listed size, both read a row at a time, must equal those of the picture FreeImage
// loads whole.
#include <QDir>
#include <QFile>
#include <QSize>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>

#include "app/vehicle/sprite_list.h"
#include "app/vehicle/sprite_measure.h"
#include "platform/png_layout.h"
#include "vehicle/sprite_measured_whole.h"

namespace {
QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = folder().filePath(QStringLiteral("1.png"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    const qint32 width = editor::GetSpriteWidth(path);
    const editor::SpriteList list = editor::ReadSpriteList(folder().path() + QDir::separator());
    if (list.size() != 1)
        std::abort();
    // Pictures the check refuses are not loaded whole at all, and list as 0 x 0.
    QSize loaded(0, 0);
    const bool fits = platform::PngLayoutFits(path);
    const qint32 whole = fits ? spritetest::measuredThroughFreeImage(path, &loaded) : 1;
    const auto listed = [](int side) { return side <= int(editor::kLargestSpriteSide) ? side : 0; };
    if (list[0].Width != listed(loaded.width()) || list[0].Height != listed(loaded.height()))
        std::abort();
    // Pictures with a side no sprite has are not measured.
    if (fits && whole != width && std::max(loaded.width(), loaded.height()) <= int(editor::kLargestSpriteSide))
        std::abort();
    return 0;
}
