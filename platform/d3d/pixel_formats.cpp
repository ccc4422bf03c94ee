#include "platform/d3d/pixel_formats.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace d3d {

namespace {
inline unsigned read16(const std::uint8_t* p) { return static_cast<unsigned>(p[0] | (p[1] << 8)); }
inline void write16(std::uint8_t* p, unsigned v)
{
    p[0] = static_cast<std::uint8_t>(v & 0xFF);
    p[1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
}
// n-bit field to 8 bits, replicating the high bits into the low ones (so full scale stays 255).
inline std::uint8_t expand(unsigned v, int bits)
{
    return static_cast<std::uint8_t>(bits == 1 ? v * 255 : (v << (8 - bits)) | (v >> (2 * bits - 8)));
}
// 8 bits to n bits, rounded.
inline unsigned reduce(unsigned v, int bits) { return (v * ((1u << bits) - 1) + 127) / 255; }

// Each format's pixel as B, G, R, A bytes and back; the row loops below are made from these.
struct A8R8G8B8 {
    static constexpr UINT size = 4;
    static void toBgra(const std::uint8_t* p, std::uint8_t* o) { std::memcpy(o, p, 4); }
    static void fromBgra(const std::uint8_t* c, std::uint8_t* p) { std::memcpy(p, c, 4); }
};
struct X8R8G8B8 {
    static constexpr UINT size = 4;
    static void toBgra(const std::uint8_t* p, std::uint8_t* o)
    {
        o[0] = p[0];
        o[1] = p[1];
        o[2] = p[2];
        o[3] = 0xFF;
    }
    static void fromBgra(const std::uint8_t* c, std::uint8_t* p)
    {
        p[0] = c[0];
        p[1] = c[1];
        p[2] = c[2];
        p[3] = 0xFF;
    }
};
struct R8G8B8 {
    static constexpr UINT size = 3;
    // The first three bytes are X8R8G8B8's.
    static void toBgra(const std::uint8_t* p, std::uint8_t* o) { X8R8G8B8::toBgra(p, o); }
    static void fromBgra(const std::uint8_t* c, std::uint8_t* p) { std::memcpy(p, c, 3); }
};
struct R5G6B5 {
    static constexpr UINT size = 2;
    static void toBgra(const std::uint8_t* p, std::uint8_t* o)
    {
        const unsigned v = read16(p);
        o[0] = expand(v & 0x1F, 5);
        o[1] = expand((v >> 5) & 0x3F, 6);
        o[2] = expand(v >> 11, 5);
        o[3] = 0xFF;
    }
    static void fromBgra(const std::uint8_t* c, std::uint8_t* p)
    {
        write16(p, (reduce(c[2], 5) << 11) | (reduce(c[1], 6) << 5) | reduce(c[0], 5));
    }
};
template <bool kAlpha>
struct X1R5G5B5 {
    static constexpr UINT size = 2;
    static void toBgra(const std::uint8_t* p, std::uint8_t* o)
    {
        const unsigned v = read16(p);
        o[0] = expand(v & 0x1F, 5);
        o[1] = expand((v >> 5) & 0x1F, 5);
        o[2] = expand((v >> 10) & 0x1F, 5);
        o[3] = kAlpha ? expand(v >> 15, 1) : 0xFF;
    }
    static void fromBgra(const std::uint8_t* c, std::uint8_t* p)
    {
        const unsigned bit = kAlpha ? (c[3] >= 128 ? 1u : 0u) : 1u;
        write16(p, (bit << 15) | (reduce(c[2], 5) << 10) | (reduce(c[1], 5) << 5) | reduce(c[0], 5));
    }
};
struct A4R4G4B4 {
    static constexpr UINT size = 2;
    static void toBgra(const std::uint8_t* p, std::uint8_t* o)
    {
        const unsigned v = read16(p);
        o[0] = expand(v & 0xF, 4);
        o[1] = expand((v >> 4) & 0xF, 4);
        o[2] = expand((v >> 8) & 0xF, 4);
        o[3] = expand(v >> 12, 4);
    }
    static void fromBgra(const std::uint8_t* c, std::uint8_t* p)
    {
        write16(p, (reduce(c[3], 4) << 12) | (reduce(c[2], 4) << 8) | (reduce(c[1], 4) << 4) | reduce(c[0], 4));
    }
};

template <class F>
void readRow(const std::uint8_t* in, std::uint8_t* bgra, UINT count)
{
    for (UINT i = 0; i < count; ++i)
        F::toBgra(in + std::size_t(i) * F::size, bgra + std::size_t(i) * 4);
}

template <class F>
void writeRow(const std::uint8_t* bgra, std::uint8_t* out, UINT count)
{
    for (UINT i = 0; i < count; ++i)
        F::fromBgra(bgra + std::size_t(i) * 4, out + std::size_t(i) * F::size);
}

template <>
void readRow<A8R8G8B8>(const std::uint8_t* in, std::uint8_t* bgra, UINT count)
{
    std::memcpy(bgra, in, std::size_t(count) * 4);
}

template <>
void writeRow<A8R8G8B8>(const std::uint8_t* bgra, std::uint8_t* out, UINT count)
{
    std::memcpy(out, bgra, std::size_t(count) * 4);
}

struct FormatRows {
    D3DFORMAT format;
    RowToBgra read;
    BgraToRow write;
};
template <class F>
constexpr FormatRows rowsOf(D3DFORMAT format)
{
    return {format, &readRow<F>, &writeRow<F>};
}
const FormatRows kFormatRows[] = {
    rowsOf<A8R8G8B8>(D3DFMT_A8R8G8B8),        rowsOf<X8R8G8B8>(D3DFMT_X8R8G8B8),
    rowsOf<R8G8B8>(D3DFMT_R8G8B8),            rowsOf<R5G6B5>(D3DFMT_R5G6B5),
    rowsOf<X1R5G5B5<false>>(D3DFMT_X1R5G5B5), rowsOf<X1R5G5B5<true>>(D3DFMT_A1R5G5B5),
    rowsOf<A4R4G4B4>(D3DFMT_A4R4G4B4),
};

const FormatRows* rowsFor(D3DFORMAT format)
{
    for (const FormatRows& row : kFormatRows)
        if (row.format == format)
            return &row;
    return nullptr;
}

std::uint32_t packArgb(const std::uint8_t* bgra)
{
    return bgra[0] | (bgra[1] << 8) | (bgra[2] << 16) | (std::uint32_t(bgra[3]) << 24);
}

void unpackArgb(std::uint32_t argb, std::uint8_t* bgra)
{
    for (int i = 0; i < 4; ++i)
        bgra[i] = static_cast<std::uint8_t>(argb >> (8 * i));
}

// The four colours of a DXT1 block as B, G, R, A bytes, from its two 5:6:5 words: with c0 > c1 the
// two and their thirds, else the two, their half and transparent black.
void dxt1Palette(unsigned c0, unsigned c1, std::uint8_t palette[4][4])
{
    std::uint8_t raw[2];
    write16(raw, c0);
    R5G6B5::toBgra(raw, palette[0]);
    write16(raw, c1);
    R5G6B5::toBgra(raw, palette[1]);
    const auto mix = [&](int w0, int w1, int div, std::uint8_t* out) {
        for (int c = 0; c < 3; ++c)
            out[c] = static_cast<std::uint8_t>((palette[0][c] * w0 + palette[1][c] * w1 + div / 2) / div);
        out[3] = 0xFF;
    };
    if (c0 > c1) {
        mix(2, 1, 3, palette[2]);
        mix(1, 2, 3, palette[3]);
    } else {
        mix(1, 1, 2, palette[2]);
        std::memset(palette[3], 0, 4);
    }
}

unsigned to565(const float rgb[3])
{
    const auto channel = [](float v, int bits) {
        return reduce(static_cast<unsigned>(std::clamp(std::lround(v), 0L, 255L)), bits);
    };
    return (channel(rgb[0], 5) << 11) | (channel(rgb[1], 6) << 5) | channel(rgb[2], 5);
}
} // namespace

RowToBgra RowReader(D3DFORMAT format)
{
    const FormatRows* rows = rowsFor(format);
    return rows ? rows->read : nullptr;
}

BgraToRow RowWriter(D3DFORMAT format)
{
    const FormatRows* rows = rowsFor(format);
    return rows ? rows->write : nullptr;
}

std::uint32_t PixelToArgb(D3DFORMAT format, const std::uint8_t* p)
{
    const FormatRows* rows = rowsFor(format);
    if (!rows)
        return 0;
    std::uint8_t bgra[4];
    rows->read(p, bgra, 1);
    return packArgb(bgra);
}

void ArgbToPixel(D3DFORMAT format, std::uint32_t argb, std::uint8_t* p)
{
    if (const FormatRows* rows = rowsFor(format)) {
        std::uint8_t bgra[4];
        unpackArgb(argb, bgra);
        rows->write(bgra, p, 1);
    }
}

bool IsSurfaceFormat(D3DFORMAT format) { return format == D3DFMT_DXT1 || BytesPerPixel(format) != 0; }

UINT SurfacePitch(D3DFORMAT format, UINT width)
{
    if (format == D3DFMT_DXT1)
        return std::max(1u, (width + kDxt1Block - 1) / kDxt1Block) * kDxt1BlockBytes;
    return width * BytesPerPixel(format);
}

UINT SurfaceRows(D3DFORMAT format, UINT height)
{
    if (format == D3DFMT_DXT1)
        return std::max(1u, (height + kDxt1Block - 1) / kDxt1Block);
    return BytesPerPixel(format) ? height : 0;
}

void DecodeDxt1Block(const std::uint8_t block[8], std::uint32_t out[16])
{
    std::uint8_t palette[4][4];
    dxt1Palette(read16(block), read16(block + 2), palette);
    for (int i = 0; i < 16; ++i)
        out[i] = packArgb(palette[(block[4 + i / 4] >> (2 * (i % 4))) & 3]);
}

void EncodeDxt1Block(const std::uint8_t bgra[64], std::uint8_t block[8])
{
    // Colours as R, G, B floats; transparent pixels take no part in choosing them.
    float rgb[16][3];
    bool transparent[16];
    int opaque = 0;
    float mean[3] = {0, 0, 0};
    for (int i = 0; i < 16; ++i) {
        const std::uint8_t* p = bgra + i * 4;
        transparent[i] = p[3] < 128;
        rgb[i][0] = p[2];
        rgb[i][1] = p[1];
        rgb[i][2] = p[0];
        if (!transparent[i]) {
            ++opaque;
            for (int c = 0; c < 3; ++c)
                mean[c] += rgb[i][c];
        }
    }
    unsigned c0 = 0, c1 = 0;
    if (opaque > 0) {
        for (float& m : mean)
            m /= static_cast<float>(opaque);
        // The colours spread along one line in most blocks: its direction is the principal axis of
        // their covariance, found by a few power iterations.
        float cov[3][3] = {};
        for (int i = 0; i < 16; ++i)
            if (!transparent[i])
                for (int a = 0; a < 3; ++a)
                    for (int b = 0; b < 3; ++b)
                        cov[a][b] += (rgb[i][a] - mean[a]) * (rgb[i][b] - mean[b]);
        // Starting from the channel that varies most: not orthogonal to the axis unless nothing varies.
        const int widest = cov[0][0] >= cov[1][1] ? (cov[0][0] >= cov[2][2] ? 0 : 2) : (cov[1][1] >= cov[2][2] ? 1 : 2);
        float axis[3] = {0, 0, 0};
        axis[widest] = 1;
        for (int iteration = 0; iteration < 8; ++iteration) {
            float next[3];
            for (int a = 0; a < 3; ++a)
                next[a] = cov[a][0] * axis[0] + cov[a][1] * axis[1] + cov[a][2] * axis[2];
            const float length = std::max({std::fabs(next[0]), std::fabs(next[1]), std::fabs(next[2])});
            if (length < 1e-6f)
                break;
            for (int a = 0; a < 3; ++a)
                axis[a] = next[a] / length;
        }
        // The end points are the colours furthest apart along the axis.
        int lowest = -1, highest = -1;
        float lowestAt = std::numeric_limits<float>::max(), highestAt = std::numeric_limits<float>::lowest();
        for (int i = 0; i < 16; ++i) {
            if (transparent[i])
                continue;
            const float at = rgb[i][0] * axis[0] + rgb[i][1] * axis[1] + rgb[i][2] * axis[2];
            if (at < lowestAt) {
                lowestAt = at;
                lowest = i;
            }
            if (at > highestAt) {
                highestAt = at;
                highest = i;
            }
        }
        c0 = to565(rgb[highest]);
        c1 = to565(rgb[lowest]);
    }
    // Transparency needs the three-colour form (c0 <= c1); otherwise the four-colour one (c0 > c1),
    // which two equal end points cannot have: they then give three equal colours.
    const bool holes = opaque < 16;
    if (holes ? c0 > c1 : c0 < c1)
        std::swap(c0, c1);
    std::uint8_t palette[4][4];
    dxt1Palette(c0, c1, palette);
    const int choices = c0 > c1 ? 4 : 3;
    write16(block, c0);
    write16(block + 2, c1);
    std::memset(block + 4, 0, 4);
    for (int i = 0; i < 16; ++i) {
        int best = 3;
        if (!transparent[i]) {
            int bestDistance = std::numeric_limits<int>::max();
            for (int k = 0; k < choices; ++k) {
                int distance = 0;
                for (int c = 0; c < 3; ++c) {
                    const int d = int(bgra[i * 4 + c]) - int(palette[k][c]);
                    distance += d * d;
                }
                if (distance < bestDistance) {
                    bestDistance = distance;
                    best = k;
                }
            }
        }
        block[4 + i / 4] |= static_cast<std::uint8_t>(best << (2 * (i % 4)));
    }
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

void ImageToPixels(const QImage& source, D3DFORMAT format, std::uint8_t* bits, UINT pitch)
{
    const BgraToRow write = RowWriter(format);
    if (!write)
        return;
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const UINT width = static_cast<UINT>(image.width());
    for (int y = 0; y < image.height(); ++y)
        write(image.constScanLine(y), bits + static_cast<std::size_t>(y) * pitch, width);
}

QImage PixelsToImage(const std::uint8_t* bits, UINT pitch, UINT width, UINT height, D3DFORMAT format)
{
    if (!IsSurfaceFormat(format))
        return {};
    QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_ARGB32);
    if (image.isNull())
        return {};
    if (format == D3DFMT_DXT1) {
        std::uint32_t pixels[16];
        for (UINT by = 0; by * kDxt1Block < height; ++by) {
            for (UINT bx = 0; bx * kDxt1Block < width; ++bx) {
                DecodeDxt1Block(bits + std::size_t(by) * pitch + std::size_t(bx) * kDxt1BlockBytes, pixels);
                for (UINT i = 0; i < 16; ++i) {
                    const UINT x = bx * 4 + i % 4, y = by * 4 + i / 4;
                    if (x < width && y < height)
                        reinterpret_cast<std::uint32_t*>(image.scanLine(static_cast<int>(y)))[x] = pixels[i];
                }
            }
        }
        return image;
    }
    const RowToBgra read = RowReader(format);
    for (UINT y = 0; y < height; ++y)
        read(bits + static_cast<std::size_t>(y) * pitch, image.scanLine(static_cast<int>(y)), width);
    return image;
}

} // namespace d3d
