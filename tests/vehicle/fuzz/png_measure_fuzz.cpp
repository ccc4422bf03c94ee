// Fuzz entry: a sprite picture's bytes, checked, measured and listed as the sprite list does it. The
// measure, taken a row at a time, must equal the one taken from the picture FreeImage loads whole.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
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
    editor::ReadSpriteList(folder().path() + QDir::separator());
    // Pictures the check refuses, or with a side no sprite has, are not loaded whole at all.
    unsigned sides = 0;
    if (platform::PngLayoutFits(path) && spritetest::measuredThroughFreeImage(path, &sides) != width &&
        sides <= editor::kLargestSpriteSide)
        std::abort();
    return 0;
}
