#include "platform/d3d/pixel_formats.h"

#include <cstring>
#include <limits>

namespace d3d {

namespace {
std::uint16_t read16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
void write16(std::uint8_t* p, unsigned v)
{
    p[0] = static_cast<std::uint8_t>(v & 0xFF);
    p[1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
}
// n-bit field to 8 bits, replicating the high bits into the low ones (so full scale stays 255).
unsigned expand(unsigned v, int bits) { return bits == 1 ? v * 255 : (v << (8 - bits)) | (v >> (2 * bits - 8)); }
// 8 bits to n bits, rounded.
unsigned reduce(unsigned v, int bits) { return (v * ((1u << bits) - 1) + 127) / 255; }
} // namespace

std::uint32_t PixelToArgb(D3DFORMAT format, const std::uint8_t* p)
{
    switch (format) {
    case D3DFMT_A8R8G8B8: return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
    case D3DFMT_X8R8G8B8: return p[0] | (p[1] << 8) | (p[2] << 16) | 0xFF000000u;
    case D3DFMT_R8G8B8: return p[0] | (p[1] << 8) | (p[2] << 16) | 0xFF000000u;
    case D3DFMT_R5G6B5: {
        const unsigned v = read16(p);
        return D3DCOLOR_ARGB(255, expand(v >> 11, 5), expand((v >> 5) & 0x3F, 6), expand(v & 0x1F, 5));
    }
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5: {
        const unsigned v = read16(p);
        const unsigned a = format == D3DFMT_A1R5G5B5 ? expand(v >> 15, 1) : 255;
        return D3DCOLOR_ARGB(a, expand((v >> 10) & 0x1F, 5), expand((v >> 5) & 0x1F, 5), expand(v & 0x1F, 5));
    }
    case D3DFMT_A4R4G4B4: {
        const unsigned v = read16(p);
        return D3DCOLOR_ARGB(expand(v >> 12, 4), expand((v >> 8) & 0xF, 4), expand((v >> 4) & 0xF, 4),
                             expand(v & 0xF, 4));
    }
    default: return 0;
    }
}

void ArgbToPixel(D3DFORMAT format, std::uint32_t c, std::uint8_t* p)
{
    const unsigned a = c >> 24, r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
    switch (format) {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8:
        p[0] = static_cast<std::uint8_t>(b);
        p[1] = static_cast<std::uint8_t>(g);
        p[2] = static_cast<std::uint8_t>(r);
        p[3] = static_cast<std::uint8_t>(format == D3DFMT_A8R8G8B8 ? a : 0xFF);
        break;
    case D3DFMT_R8G8B8:
        p[0] = static_cast<std::uint8_t>(b);
        p[1] = static_cast<std::uint8_t>(g);
        p[2] = static_cast<std::uint8_t>(r);
        break;
    case D3DFMT_R5G6B5: write16(p, (reduce(r, 5) << 11) | (reduce(g, 6) << 5) | reduce(b, 5)); break;
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5: {
        const unsigned bit = format == D3DFMT_A1R5G5B5 ? (a >= 128 ? 1u : 0u) : 1u;
        write16(p, (bit << 15) | (reduce(r, 5) << 10) | (reduce(g, 5) << 5) | reduce(b, 5));
        break;
    }
    case D3DFMT_A4R4G4B4:
        write16(p, (reduce(a, 4) << 12) | (reduce(r, 4) << 8) | (reduce(g, 4) << 4) | reduce(b, 4));
        break;
    default: break;
    }
}

void DecodeDxt1Block(const std::uint8_t block[8], std::uint32_t out[16])
{
    const unsigned c0 = read16(block), c1 = read16(block + 2);
    std::uint32_t palette[4];
    std::uint8_t raw[2];
    write16(raw, c0);
    palette[0] = PixelToArgb(D3DFMT_R5G6B5, raw);
    write16(raw, c1);
    palette[1] = PixelToArgb(D3DFMT_R5G6B5, raw);
    auto mix = [&](int w0, int w1, int div) {
        std::uint32_t result = 0xFF000000u;
        for (int shift = 0; shift < 24; shift += 8) {
            const unsigned a = (palette[0] >> shift) & 0xFF, b = (palette[1] >> shift) & 0xFF;
            result |= ((a * w0 + b * w1 + div / 2) / div) << shift;
        }
        return result;
    };
    if (c0 > c1) {
        palette[2] = mix(2, 1, 3);
        palette[3] = mix(1, 2, 3);
    } else {
        // Three colours and transparent black.
        palette[2] = mix(1, 1, 2);
        palette[3] = 0;
    }
    for (int i = 0; i < 16; ++i)
        out[i] = palette[(block[4 + i / 4] >> (2 * (i % 4))) & 3];
}

std::size_t SourceBytesNeeded(D3DFORMAT format, UINT pitch, const RECT& rect)
{
    // Memory has no edges of its own: only the pitch bounds a row.
    if (!RectInside(rect, std::numeric_limits<UINT>::max(), std::numeric_limits<UINT>::max()))
        return 0;
    if (format == D3DFMT_DXT1) {
        const std::size_t blockRows = (static_cast<std::size_t>(rect.bottom) + 3) / 4;
        const std::size_t lastRowBytes = (static_cast<std::size_t>(rect.right) + 3) / 4 * 8;
        if (lastRowBytes > pitch)
            return 0;
        return (blockRows - 1) * pitch + lastRowBytes;
    }
    const UINT bpp = BytesPerPixel(format);
    if (bpp == 0 || static_cast<std::size_t>(rect.right) * bpp > pitch)
        return 0;
    return (static_cast<std::size_t>(rect.bottom) - 1) * pitch + static_cast<std::size_t>(rect.right) * bpp;
}

QImage SourceToImage(const void* memory, D3DFORMAT format, UINT pitch, const RECT& rect)
{
    if (SourceBytesNeeded(format, pitch, rect) == 0)
        return {};
    const int w = rect.right - rect.left, h = rect.bottom - rect.top;
    QImage image(w, h, QImage::Format_ARGB32);
    if (image.isNull())
        return {};
    const auto* bytes = static_cast<const std::uint8_t*>(memory);
    if (format == D3DFMT_DXT1) {
        std::uint32_t pixels[16];
        for (int by = rect.top / 4; by * 4 < rect.bottom; ++by) {
            for (int bx = rect.left / 4; bx * 4 < rect.right; ++bx) {
                DecodeDxt1Block(bytes + static_cast<std::size_t>(by) * pitch + static_cast<std::size_t>(bx) * 8, pixels);
                for (int i = 0; i < 16; ++i) {
                    const int x = bx * 4 + i % 4 - rect.left, y = by * 4 + i / 4 - rect.top;
                    if (x >= 0 && x < w && y >= 0 && y < h)
                        reinterpret_cast<std::uint32_t*>(image.scanLine(y))[x] = pixels[i];
                }
            }
        }
        return image;
    }
    const UINT bpp = BytesPerPixel(format);
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = bytes + static_cast<std::size_t>(rect.top + y) * pitch + static_cast<std::size_t>(rect.left) * bpp;
        auto* out = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
        for (int x = 0; x < w; ++x)
            out[x] = PixelToArgb(format, row + static_cast<std::size_t>(x) * bpp);
    }
    return image;
}

void ImageToPixels(const QImage& source, D3DFORMAT format, std::uint8_t* bits, UINT pitch)
{
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const UINT bpp = BytesPerPixel(format);
    for (int y = 0; y < image.height(); ++y) {
        const auto* in = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        std::uint8_t* row = bits + static_cast<std::size_t>(y) * pitch;
        for (int x = 0; x < image.width(); ++x)
            ArgbToPixel(format, in[x], row + static_cast<std::size_t>(x) * bpp);
    }
}

QImage PixelsToImage(const std::uint8_t* bits, UINT pitch, UINT width, UINT height, D3DFORMAT format)
{
    QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_ARGB32);
    const UINT bpp = BytesPerPixel(format);
    if (image.isNull() || bpp == 0)
        return {};
    for (UINT y = 0; y < height; ++y) {
        auto* out = reinterpret_cast<std::uint32_t*>(image.scanLine(static_cast<int>(y)));
        const std::uint8_t* row = bits + static_cast<std::size_t>(y) * pitch;
        for (UINT x = 0; x < width; ++x)
            out[x] = PixelToArgb(format, row + static_cast<std::size_t>(x) * bpp);
    }
    return image;
}

} // namespace d3d
