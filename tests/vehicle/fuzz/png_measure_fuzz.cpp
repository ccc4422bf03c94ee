// Fuzz entry: a sprite picture's bytes, checked, measured and listed as the sprite list does it.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "app/vehicle/sprite_list.h"
#include "app/vehicle/sprite_measure.h"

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
    editor::GetSpriteWidth(path);
    editor::ReadSpriteList(folder().path() + QDir::separator());
    return 0;
}
