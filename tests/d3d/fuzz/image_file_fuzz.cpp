// Picture file bytes (BMP, TGA, DDS, JPG, PNG) decoded for textures.
#include "platform/d3d/image_file.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    bool alpha = false;
    const QImage image =
        d3d::DecodeImageFile(QByteArray(reinterpret_cast<const char*>(data), static_cast<int>(size)), &alpha);
    if (!image.isNull() && (image.width() <= 0 || image.height() <= 0))
        __builtin_trap();
    return 0;
}
