#include "platform/d3d/image_file.h"

#include <FreeImage.h>
#include <cstring>
#include <mutex>

namespace d3d {

namespace {
void ensureFreeImage()
{
    static std::once_flag once;
    std::call_once(once, [] { FreeImage_Initialise(FALSE); });
}

// Pictures larger than this on a side are refused before they are decoded further.
constexpr unsigned kLargestSide = 16384;

QByteArray saveToMemory(FIBITMAP* bitmap, FREE_IMAGE_FORMAT format)
{
    QByteArray out;
    FIMEMORY* memory = FreeImage_OpenMemory();
    if (memory && FreeImage_SaveToMemory(format, bitmap, memory, 0)) {
        BYTE* data = nullptr;
        DWORD size = 0;
        if (FreeImage_AcquireMemory(memory, &data, &size))
            out = QByteArray(reinterpret_cast<const char*>(data), static_cast<int>(size));
    }
    if (memory)
        FreeImage_CloseMemory(memory);
    return out;
}

// A bitmap of the image's pixels in FreeImage's bottom-up rows (bpp 24 or 32).
FIBITMAP* toBitmap(const QImage& source, int bpp)
{
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    FIBITMAP* bitmap = FreeImage_Allocate(image.width(), image.height(), bpp);
    if (!bitmap)
        return nullptr;
    for (int y = 0; y < image.height(); ++y) {
        const auto* in = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        BYTE* out = FreeImage_GetScanLine(bitmap, image.height() - 1 - y);
        for (int x = 0; x < image.width(); ++x) {
            const std::uint32_t p = in[x];
            BYTE* px = out + x * (bpp / 8);
            px[FI_RGBA_RED] = static_cast<BYTE>((p >> 16) & 0xFF);
            px[FI_RGBA_GREEN] = static_cast<BYTE>((p >> 8) & 0xFF);
            px[FI_RGBA_BLUE] = static_cast<BYTE>(p & 0xFF);
            if (bpp == 32)
                px[FI_RGBA_ALPHA] = static_cast<BYTE>(p >> 24);
        }
    }
    return bitmap;
}
} // namespace

QImage DecodeImageFile(const QByteArray& bytes, bool* hasAlpha)
{
    if (hasAlpha)
        *hasAlpha = false;
    if (bytes.isEmpty())
        return {};
    ensureFreeImage();
    FIMEMORY* memory = FreeImage_OpenMemory(reinterpret_cast<BYTE*>(const_cast<char*>(bytes.constData())),
                                            static_cast<DWORD>(bytes.size()));
    if (!memory)
        return {};
    QImage result;
    const FREE_IMAGE_FORMAT format = FreeImage_GetFileTypeFromMemory(memory, 0);
    const bool known = format == FIF_BMP || format == FIF_TARGA || format == FIF_DDS || format == FIF_JPEG ||
                       format == FIF_PNG;
    FIBITMAP* loaded = known ? FreeImage_LoadFromMemory(format, memory, 0) : nullptr;
    if (loaded && FreeImage_GetWidth(loaded) > 0 && FreeImage_GetHeight(loaded) > 0 &&
        FreeImage_GetWidth(loaded) <= kLargestSide && FreeImage_GetHeight(loaded) <= kLargestSide) {
        const bool transparent = FreeImage_IsTransparent(loaded) || FreeImage_GetBPP(loaded) == 32;
        FIBITMAP* converted = FreeImage_ConvertTo32Bits(loaded);
        if (converted) {
            const int w = static_cast<int>(FreeImage_GetWidth(converted));
            const int h = static_cast<int>(FreeImage_GetHeight(converted));
            result = QImage(w, h, QImage::Format_ARGB32);
            if (!result.isNull()) {
                for (int y = 0; y < h; ++y) {
                    const BYTE* in = FreeImage_GetScanLine(converted, h - 1 - y);
                    auto* out = reinterpret_cast<std::uint32_t*>(result.scanLine(y));
                    for (int x = 0; x < w; ++x) {
                        const BYTE* px = in + x * 4;
                        const std::uint32_t a = transparent ? px[FI_RGBA_ALPHA] : 0xFFu;
                        out[x] = (a << 24) | (std::uint32_t(px[FI_RGBA_RED]) << 16) |
                                 (std::uint32_t(px[FI_RGBA_GREEN]) << 8) | px[FI_RGBA_BLUE];
                    }
                }
                if (hasAlpha)
                    *hasAlpha = transparent;
            }
            FreeImage_Unload(converted);
        }
    }
    if (loaded)
        FreeImage_Unload(loaded);
    FreeImage_CloseMemory(memory);
    return result;
}

QByteArray EncodeBitmap24(const QImage& image)
{
    if (image.isNull())
        return {};
    ensureFreeImage();
    FIBITMAP* bitmap = toBitmap(image, 24);
    if (!bitmap)
        return {};
    QByteArray out = saveToMemory(bitmap, FIF_BMP);
    FreeImage_Unload(bitmap);
    return out;
}

QByteArray EncodePng(const QImage& image)
{
    if (image.isNull())
        return {};
    ensureFreeImage();
    FIBITMAP* bitmap = toBitmap(image, 32);
    if (!bitmap)
        return {};
    QByteArray out = saveToMemory(bitmap, FIF_PNG);
    FreeImage_Unload(bitmap);
    return out;
}

} // namespace d3d
