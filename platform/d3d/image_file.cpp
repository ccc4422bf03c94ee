#include "platform/d3d/image_file.h"

#include "platform/freeimage_mirrored.h"
#include "platform/png_layout.h"

#include <QBuffer>
#include <cstring>
#include <mutex>

namespace d3d {

namespace {
void ensureFreeImage()
{
    static std::once_flag once;
    std::call_once(once, [] { FreeImage_Initialise(FALSE); });
}

// Pictures larger than this are refused before FreeImage allocates anything for them.
constexpr std::uint32_t kLargestSide = 8192;
constexpr std::uint64_t kLargestArea = 32u << 20;

// The fewest bytes a file of each format read here holds: its fixed headers (a JPEG file's: its
// start marker and the shortest frame and scan headers). FreeImage's format question reads a
// header's worth of bytes from any file, past the end of a shorter one, so such a file is no
// picture and is not asked about.
constexpr int kSmallestFiles[] = {
    14 + 12,     // BMP: the file header and the shortest (OS/2) bitmap header
    4 + 124,     // DDS: the magic number and the surface header
    2 + 13 + 10, // JPEG
    8 + 25,      // PNG: the signature and the image header chunk
    18,          // Targa: the header
};
constexpr int kSmallestFile = [] {
    int smallest = kSmallestFiles[0];
    for (const int bytes : kSmallestFiles)
        smallest = bytes < smallest ? bytes : smallest;
    return smallest;
}();

std::uint32_t le32(const QByteArray& b, int at)
{
    return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8 |
           std::uint32_t(std::uint8_t(b[at + 2])) << 16 | std::uint32_t(std::uint8_t(b[at + 3])) << 24;
}
std::uint32_t be32(const QByteArray& b, int at)
{
    return std::uint32_t(std::uint8_t(b[at])) << 24 | std::uint32_t(std::uint8_t(b[at + 1])) << 16 |
           std::uint32_t(std::uint8_t(b[at + 2])) << 8 | std::uint32_t(std::uint8_t(b[at + 3]));
}
std::uint32_t le16(const QByteArray& b, int at) { return std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8; }
std::uint32_t be16(const QByteArray& b, int at) { return std::uint8_t(b[at]) << 8 | std::uint8_t(b[at + 1]); }

// The size a picture file's header declares, read before decoding: a header may claim any size,
// and FreeImage allocates what it claims. False when the header holds no size.
bool declaredSize(const QByteArray& b, FREE_IMAGE_FORMAT format, std::uint32_t* width, std::uint32_t* height)
{
    const int n = b.size();
    switch (format) {
    case FIF_BMP: {
        if (n < 26)
            return false;
        const std::uint32_t headerSize = le32(b, 14);
        if (headerSize == 12) { // OS/2 header: 16-bit sizes
            *width = le16(b, 18);
            *height = le16(b, 20);
            return true;
        }
        *width = le32(b, 18);
        const auto h = static_cast<std::int32_t>(le32(b, 22));
        *height = h < 0 ? 0u - static_cast<std::uint32_t>(h) : static_cast<std::uint32_t>(h);
        return true;
    }
    case FIF_PNG:
        if (n < 24)
            return false;
        *width = be32(b, 16);
        *height = be32(b, 20);
        return true;
    case FIF_DDS:
        if (n < 20)
            return false;
        *height = le32(b, 12);
        *width = le32(b, 16);
        return true;
    case FIF_TARGA:
        if (n < 16)
            return false;
        *width = le16(b, 12);
        *height = le16(b, 14);
        return true;
    case FIF_JPEG: {
        // The first start-of-frame segment holds the size.
        int at = 2;
        while (at + 9 <= n) {
            if (std::uint8_t(b[at]) != 0xFF)
                return false;
            const int marker = std::uint8_t(b[at + 1]);
            if (marker == 0xFF) {
                ++at;
                continue;
            }
            if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
                *height = be16(b, at + 5);
                *width = be16(b, at + 7);
                return true;
            }
            at += 2 + static_cast<int>(be16(b, at + 2));
        }
        return false;
    }
    default:
        return false;
    }
}

// The Targa and DDS checks below follow FreeImage's loaders: what those read, where and how much.
PLINTHWORK_MIRRORS_FREEIMAGE("targaAreasFit and ddsPixelsFit in image_file.cpp");

// Targa files, as the format lays them out: an 18-byte header, the image ID, the colour map, the
// pixels (raw or run-length packets); a version 2 file ends in a 26-byte footer that may point at
// an extension area, which may point at a postage stamp (a small copy of the picture).
namespace targa {
constexpr int kHeaderBytes = 18;
constexpr int kFooterBytes = 26;
constexpr int kExtensionBytes = 495;
constexpr int kStampOffsetInExtension = 486;
const QByteArray kSignature("TRUEVISION-XFILE.\0", 18);

int bytesPerPixel(int bits) { return (bits + 7) / 8; }

bool isImageType(int type) { return (type >= 1 && type <= 3) || (type >= 9 && type <= 11); }
bool isPixelDepth(int bits) { return bits == 8 || bits == 15 || bits == 16 || bits == 24 || bits == 32; }
bool isRunLength(int type) { return type >= 9; }
} // namespace targa

// Whether the top image a DDS header describes lies inside the file. FreeImage reads its rows of
// pixels or of 4 x 4 blocks whatever the file's size, and reads rows of a bit count it makes no
// bitmap of into rows of 8 bits, past their end.
bool ddsPixelsFit(const QByteArray& b)
{
    constexpr qint64 kHeaderBytes = 128;
    constexpr std::uint32_t kPitchGiven = 0x8, kFourCC = 0x4, kRgb = 0x40;
    const qint64 size = b.size();
    if (size < kHeaderBytes)
        return false;
    const qint64 height = le32(b, 12), width = le32(b, 16);
    const std::uint32_t flags = le32(b, 8), pixelFlags = le32(b, 80), fourCC = le32(b, 84), bits = le32(b, 88);
    if (pixelFlags & kRgb) {
        if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
            return false;
        const qint64 line = (width * bits + 7) / 8;
        const qint64 pitch = (flags & kPitchGiven) ? qint64(le32(b, 20)) : line;
        return pitch >= line && kHeaderBytes + pitch * (height - 1) + line <= size;
    }
    if (pixelFlags & kFourCC) {
        const auto code = [](const char* c) { return le32(QByteArray::fromRawData(c, 4), 0); };
        const qint64 blockBytes = fourCC == code("DXT1") ? 8 : fourCC == code("DXT3") || fourCC == code("DXT5") ? 16 : 0;
        return kHeaderBytes + (width + 3) / 4 * ((height + 3) / 4) * blockBytes <= size;
    }
    return true;
}

// Whether the run-length packets from `at` on, each a count byte and then one pixel (a run) or
// count pixels (raw), lie in the file and make up exactly `pixels` pixels. FreeImage writes a packet
// that runs past the last pixel over the end of its bitmap, and reads what lies past the file's end
// from stale buffer contents.
bool packetsFillThePicture(const QByteArray& b, qint64 at, qint64 pixels, qint64 pixelBytes)
{
    const qint64 size = b.size();
    while (pixels > 0) {
        if (at >= size)
            return false;
        const int head = std::uint8_t(b[int(at)]);
        const qint64 count = (head & 0x7F) + 1;
        at += 1 + ((head & 0x80) ? pixelBytes : count * pixelBytes);
        pixels -= count;
    }
    return pixels == 0 && at <= size;
}

// Whether every area a Targa header names lies inside the file. FreeImage's loader takes them on
// trust: it skips the ID and the colour map by their declared lengths, sizes its run-length cache
// by the bytes left per row (which must hold more than a pixel), and copies a postage stamp of the
// size the stamp's own two bytes give.
bool targaAreasFit(const QByteArray& b)
{
    using namespace targa;
    const qint64 size = b.size();
    if (size < kHeaderBytes)
        return false;
    const int idLength = std::uint8_t(b[0]), mapType = std::uint8_t(b[1]), type = std::uint8_t(b[2]);
    const qint64 mapLength = le16(b, 5);
    const int mapEntryBits = std::uint8_t(b[7]), depth = std::uint8_t(b[16]);
    const qint64 width = le16(b, 12), height = le16(b, 14);
    if (mapType > 1 || !isImageType(type) || !isPixelDepth(depth) || width == 0 || height == 0)
        return false;
    if (mapType == 1 && !(mapEntryBits == 15 || mapEntryBits == 16 || mapEntryBits == 24 || mapEntryBits == 32))
        return false;
    const qint64 pixelBytes = bytesPerPixel(depth);
    const qint64 mapBytes = mapType == 1 ? mapLength * bytesPerPixel(mapEntryBits) : 0;
    const qint64 dataStart = kHeaderBytes + idLength + mapBytes;
    if (dataStart > size)
        return false;
    // Where FreeImage starts reading pixels, which is not always where the format puts them: for
    // 8-bit pictures after the colour map's bits rounded down to bytes, for 24- and 32-bit ones right
    // after the ID (a colour map there is not skipped). The pixels are checked where it reads them.
    const qint64 pixelsAt = kHeaderBytes + idLength +
                            (depth == 8 ? (mapType == 1 ? mapLength * mapEntryBits / 8 : 0) : depth <= 16 ? mapBytes : 0);
    const qint64 dataBytes = size - pixelsAt;
    // Raw pixels: every row whole. Run-length packets: at least one packet (a count byte and a
    // pixel) per row, and packets that end with the last pixel.
    const qint64 needed = isRunLength(type) ? height * (pixelBytes + 1) : width * height * pixelBytes;
    if (dataBytes < needed || (isRunLength(type) && !packetsFillThePicture(b, pixelsAt, width * height, pixelBytes)))
        return false;
    // FreeImage looks for the footer in any file longer than the signature that ends with it.
    if (size <= kSignature.size() || !b.endsWith(kSignature))
        return true;
    const qint64 footer = size - kFooterBytes;
    if (footer < dataStart)
        return false;
    const qint64 extension = le32(b, int(footer));
    if (extension == 0)
        return true;
    if (extension + kExtensionBytes > size)
        return false;
    const qint64 stamp = le32(b, int(extension + kStampOffsetInExtension));
    if (stamp == 0 || stamp >= footer)
        return true;
    // FreeImage makes no 15-bit bitmap for a stamp but an 8-bit one, and copies 15-bit rows into it.
    if (stamp + 2 > footer || depth == 15)
        return false;
    const qint64 stampWidth = std::uint8_t(b[int(stamp)]), stampHeight = std::uint8_t(b[int(stamp + 1)]);
    return stamp + 2 + stampWidth * stampHeight * pixelBytes <= footer;
}

// The file's type as FreeImage tells it (the first of its formats, in its own order, whose
// validator takes the file), asking only the formats up to the last one read here. FreeImage's
// own question goes on to its camera-raw validator, which runs the whole of LibRaw over any file no
// other format claims; that format and those after it are never read here.
PLINTHWORK_MIRRORS_FREEIMAGE("fileType in image_file.cpp");
FREE_IMAGE_FORMAT fileType(FIMEMORY* memory)
{
    static_assert(FIF_BMP < FIF_DDS && FIF_JPEG < FIF_DDS && FIF_PNG < FIF_DDS && FIF_TARGA < FIF_DDS,
                  "DDS is the last format read");
    for (int format = 0; format <= FIF_DDS; ++format)
        if (FreeImage_ValidateFromMemory(FREE_IMAGE_FORMAT(format), memory))
            return FREE_IMAGE_FORMAT(format);
    return FIF_UNKNOWN;
}

// libpng, below FreeImage, allocates what a chunk's length claims before it reads the chunk.
bool pngLayoutFits(const QByteArray& b)
{
    QBuffer buffer;
    buffer.setData(b);
    return buffer.open(QIODevice::ReadOnly) && platform::PngLayoutFits(buffer);
}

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
    const int width = image.width(), height = image.height();
    for (int y = 0; y < height; ++y) {
        const auto* in = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        BYTE* out = FreeImage_GetScanLine(bitmap, height - 1 - y);
        for (int x = 0; x < width; ++x) {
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
    if (bytes.size() < kSmallestFile)
        return {};
    ensureFreeImage();
    FIMEMORY* memory = FreeImage_OpenMemory(reinterpret_cast<BYTE*>(const_cast<char*>(bytes.constData())),
                                            static_cast<DWORD>(bytes.size()));
    if (!memory)
        return {};
    QImage result;
    const FREE_IMAGE_FORMAT format = fileType(memory);
    std::uint32_t width = 0, height = 0;
    const bool acceptable = declaredSize(bytes, format, &width, &height) && width > 0 && height > 0 &&
                            width <= kLargestSide && height <= kLargestSide &&
                            std::uint64_t(width) * height <= kLargestArea &&
                            (format != FIF_TARGA || targaAreasFit(bytes)) && (format != FIF_DDS || ddsPixelsFit(bytes)) &&
                            (format != FIF_PNG || pngLayoutFits(bytes));
    FIBITMAP* loaded = acceptable ? FreeImage_LoadFromMemory(format, memory, 0) : nullptr;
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

QByteArray EncodeBitmap24(const QImage& source)
{
    if (source.isNull())
        return {};
    // Written here rather than through FreeImage: a host saves a frame per export step, and this
    // makes its bytes in one pass into one buffer. The header is the one FreeImage writes (no image
    // size, 2835 pixels a metre).
    // Opaque frames (RGB32) share ARGB32's pixel layout and are read as they are.
    const QImage image =
        source.format() == QImage::Format_RGB32 ? source : source.convertToFormat(QImage::Format_ARGB32);
    const auto width = static_cast<std::uint32_t>(image.width()), height = static_cast<std::uint32_t>(image.height());
    const std::uint32_t rowBytes = (width * 3 + 3) & ~3u;
    constexpr std::uint32_t kHeaderBytes = 14 + 40;
    const std::uint64_t fileBytes = kHeaderBytes + std::uint64_t(rowBytes) * height;
    if (fileBytes > 0x7FFFFFFF)
        return {};
    QByteArray out(static_cast<qsizetype>(fileBytes), '\0');
    auto* bytes = reinterpret_cast<std::uint8_t*>(out.data());
    const auto put16 = [](std::uint8_t* at, std::uint32_t v) {
        at[0] = static_cast<std::uint8_t>(v);
        at[1] = static_cast<std::uint8_t>(v >> 8);
    };
    const auto put32 = [&](std::uint8_t* at, std::uint32_t v) {
        put16(at, v & 0xFFFF);
        put16(at + 2, v >> 16);
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(bytes + 2, static_cast<std::uint32_t>(fileBytes));
    put32(bytes + 10, kHeaderBytes);
    put32(bytes + 14, 40);
    put32(bytes + 18, width);
    put32(bytes + 22, height);
    put16(bytes + 26, 1);
    put16(bytes + 28, 24);
    put32(bytes + 38, 2835);
    put32(bytes + 42, 2835);
    // Bottom-up rows of B, G, R.
    for (std::uint32_t y = 0; y < height; ++y) {
        const std::uint8_t* in = image.constScanLine(static_cast<int>(y));
        std::uint8_t* row = bytes + kHeaderBytes + std::size_t(height - 1 - y) * rowBytes;
        for (std::uint32_t x = 0; x < width; ++x) {
            row[x * 3] = in[x * 4];
            row[x * 3 + 1] = in[x * 4 + 1];
            row[x * 3 + 2] = in[x * 4 + 2];
        }
    }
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
