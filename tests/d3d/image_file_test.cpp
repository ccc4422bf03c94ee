// Picture files decoded for textures, and headers that claim sizes no picture should have.

#include "platform/d3d/image_file.h"

#include <QBuffer>
#include <gtest/gtest.h>

#include "bench/peak_memory.h"
#include "support/png_chunks.h"

namespace {

using d3d::DecodeImageFile;

QByteArray saved(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

void put32(QByteArray& b, int at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xFF);
}

// A 4 × 4 DXT1 DDS file: one block, all colour 0 (red).
QByteArray dxt1Dds(quint32 width, quint32 height)
{
    QByteArray b(128 + 8, '\0');
    b.replace(0, 4, "DDS ");
    put32(b, 4, 124);
    put32(b, 8, 0x1007);
    put32(b, 12, height);
    put32(b, 16, width);
    put32(b, 20, 8);
    put32(b, 76, 32);
    put32(b, 80, 0x4);
    b.replace(84, 4, "DXT1");
    put32(b, 108, 0x1000);
    b[128] = char(0x00);
    b[129] = char(0xF8);
    b[130] = char(0x1F);
    return b;
}

// A Targa file: the 18-byte header, then the ID, the colour map and the pixel bytes as given.
struct Targa {
    int type = 2;
    int depth = 24;
    int width = 2, height = 1;
    int descriptor = 0; // 0x20: rows stored top-down
    QByteArray id, colourMap, pixels;
    int mapEntryBits = 24;

    QByteArray bytes() const
    {
        QByteArray b(18, '\0');
        b[0] = char(id.size());
        b[1] = char(colourMap.isEmpty() ? 0 : 1);
        b[2] = char(type);
        const int mapLength = colourMap.size() / ((mapEntryBits + 7) / 8);
        b[5] = char(mapLength & 0xFF);
        b[6] = char(mapLength >> 8);
        b[7] = char(colourMap.isEmpty() ? 0 : mapEntryBits);
        b[12] = char(width & 0xFF);
        b[13] = char(width >> 8);
        b[14] = char(height & 0xFF);
        b[15] = char(height >> 8);
        b[16] = char(depth);
        b[17] = char(descriptor);
        return b + id + colourMap + pixels;
    }
};

// The version 2 footer, pointing at an extension area placed before it whose postage stamp lies at
// stampAt (0: none).
QByteArray withFooter(QByteArray file, quint32 stampAt)
{
    const auto extensionAt = quint32(file.size());
    QByteArray extension(495, '\0');
    extension[0] = char(495 & 0xFF);
    extension[1] = char(495 >> 8);
    put32(extension, 486, stampAt);
    file += extension;
    QByteArray footer(8, '\0');
    put32(footer, 0, extensionAt);
    return file + footer + QByteArray("TRUEVISION-XFILE.\0", 18);
}

TEST(ImageFile, TargaLayoutsDecode)
{
    const QRgb blue = qRgb(0, 0, 255), green = qRgb(0, 255, 0), red = qRgb(255, 0, 0);
    // Colour-mapped, rows top-down: index 1 (green) then index 0 (blue) in the top row.
    Targa mapped;
    mapped.type = 1;
    mapped.depth = 8;
    mapped.height = 2;
    mapped.descriptor = 0x20;
    mapped.id = "an image ID";
    mapped.colourMap = QByteArray("\xFF\x00\x00\x00\xFF\x00\x00\x00\xFF", 9); // B, G, R entries
    mapped.pixels = QByteArray("\x01\x00\x02\x02", 4);
    QImage image = DecodeImageFile(mapped.bytes());
    ASSERT_EQ(image.size(), QSize(2, 2));
    EXPECT_EQ(image.pixel(0, 0), green);
    EXPECT_EQ(image.pixel(1, 0), blue);
    EXPECT_EQ(image.pixel(0, 1), red);

    // Run-length true colour with alpha, bottom-up: a run of two red pixels, then two raw ones.
    Targa runs;
    runs.type = 10;
    runs.depth = 32;
    runs.height = 2;
    runs.descriptor = 8;
    runs.pixels = QByteArray("\x81\x00\x00\xFF\x80" "\x01\xFF\x00\x00\xFF\x00\xFF\x00\x40", 14);
    bool alpha = false;
    image = DecodeImageFile(runs.bytes(), &alpha);
    ASSERT_EQ(image.size(), QSize(2, 2));
    EXPECT_TRUE(alpha);
    EXPECT_EQ(image.pixel(0, 1), qRgba(255, 0, 0, 0x80));
    EXPECT_EQ(image.pixel(0, 0), qRgba(0, 0, 255, 255));
    EXPECT_EQ(image.pixel(1, 0), qRgba(0, 255, 0, 0x40));

    // Run-length colour-mapped, with a version 2 footer and a 1 x 1 postage stamp.
    Targa mappedRuns = mapped;
    mappedRuns.type = 9;
    mappedRuns.pixels = QByteArray("\x83\x02", 2);
    QByteArray file = mappedRuns.bytes();
    const auto stampAt = quint32(file.size());
    file += QByteArray("\x01\x01\x02", 3);
    image = DecodeImageFile(withFooter(file, stampAt));
    ASSERT_EQ(image.size(), QSize(2, 2));
    EXPECT_EQ(image.pixel(1, 1), red);
}

// Targa files whose header names areas beyond the file's end. FreeImage reads them on trust; the
// first one, found by fuzzing, crashed it (an image ID of 192 bytes in an 18-byte file makes its
// run-length cache a negative size).
TEST(ImageFile, TargaAreasBeyondTheFileAreRefused)
{
    const QByteArray fuzzed = QByteArray::fromHex("c0000a000000000000000000020002001800");
    Targa longId;
    longId.pixels = QByteArray(6, '\x10');
    longId.id = "x";
    QByteArray idPastEnd = longId.bytes();
    idPastEnd[0] = char(0xC0);
    Targa shortMap;
    shortMap.type = 1;
    shortMap.depth = 8;
    shortMap.colourMap = QByteArray(9, '\0');
    shortMap.pixels = QByteArray(2, '\0');
    QByteArray mapPastEnd = shortMap.bytes();
    mapPastEnd[5] = char(200); // 200 entries declared, 3 present
    Targa raw;
    raw.pixels = QByteArray(5, '\0'); // 2 pixels of 3 bytes need 6
    Targa runs;
    runs.type = 10;
    runs.height = 3;
    runs.pixels = QByteArray("\x85\x00\x00\x00", 4); // one packet for three rows
    Targa stamped;
    stamped.pixels = QByteArray(6, '\0');
    QByteArray file = stamped.bytes();
    const auto stampAt = quint32(file.size());
    file += QByteArray("\xFF\xFF\x00", 3); // a 255 x 255 stamp of one byte
    const QByteArray stampPastEnd = withFooter(file, stampAt);
    Targa fifteenBits;
    fifteenBits.depth = 15;
    fifteenBits.pixels = QByteArray(4, '\0');
    file = fifteenBits.bytes();
    const auto stamp15At = quint32(file.size());
    file += QByteArray("\x08\x08", 2) + QByteArray(8 * 8 * 2, '\0'); // an 8 x 8 stamp, whole
    const QByteArray fifteenBitStamp = withFooter(file, stamp15At);
    // Found by fuzzing: a 2 x 16 colour-mapped picture whose packets make 242 pixels, which
    // FreeImage wrote past its bitmap.
    const QByteArray fuzzedPackets = QByteArray::fromHex(
        "020109000003001800000000020010000820180a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a"
        "0a0a0000ff000200");
    // Found by fuzzing: a colour map of three 15-bit entries, six bytes, of which FreeImage skips
    // five before its packets, which then run past the picture.
    const QByteArray fuzzedMap = QByteArray::fromHex(
        "020109000003000f0000000002002f0008201880808080808080c8808080808080800a0a0a0a0a0a0a0a0a0a0a0a000000000000"
        "00000000000000000000000000000000000000000000000040c0c0c0c0c0c0c0c0c0c0c0c0c0c000000000000000185b00000000"
        "000000000000000000000000000000000000000044000a0a0a020a0000ff000200");
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"fuzzed", fuzzed},
        {"fuzzed packets past the last pixel", fuzzedPackets},
        {"fuzzed packets after a 15-bit colour map", fuzzedMap},
        {"image ID past the end", idPastEnd},
        {"colour map past the end", mapPastEnd},
        {"raw pixels cut short", raw.bytes()},
        {"fewer packets than rows", runs.bytes()},
        {"postage stamp past its area", stampPastEnd},
        {"postage stamp of 15-bit pixels", fifteenBitStamp},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(DecodeImageFile(c.bytes).isNull()) << c.what;
    // The same files whole still load.
    raw.pixels += '\0';
    EXPECT_FALSE(DecodeImageFile(raw.bytes()).isNull());
    EXPECT_FALSE(DecodeImageFile(withFooter(stamped.bytes(), 0)).isNull());
}

// A DDS file of uncompressed pixels: `bits` a pixel, red in the lowest bits, rows of `pitch` bytes
// (0: no pitch given), followed by dataBytes bytes of 0x7F.
QByteArray rgbDds(quint32 width, quint32 height, quint32 bits, quint32 pitch, int dataBytes)
{
    QByteArray b(128, '\0');
    b.replace(0, 4, "DDS ");
    put32(b, 4, 124);
    put32(b, 8, 0x1007 | (pitch ? 0x8 : 0));
    put32(b, 12, height);
    put32(b, 16, width);
    put32(b, 20, pitch);
    put32(b, 76, 32);
    put32(b, 80, 0x40);
    put32(b, 88, bits);
    put32(b, 92, 0xFF);
    put32(b, 96, 0xFF00);
    put32(b, 100, 0xFF0000);
    return b + QByteArray(dataBytes, '\x7F');
}

// DDS files whose pixels reach past the file's end, or whose bit count FreeImage has no bitmap for.
TEST(ImageFile, DdsPixelsBeyondTheFileAreRefused)
{
    // Found by fuzzing: 4 x 1270 DXT1 pixels in 2 bytes, which FreeImage decoded from memory it
    // never filled.
    const QByteArray fuzzed = QByteArray::fromHex(
        "444453207c00000007100800f604000004000000080000000000000001000000494d4147454d414749434b000000000000000000"
        "00000000000000000000000000000000000000000000000020000000040000004458543100000000000000100000000000000000"
        "0000000000000008f800ffff6190001183ba0000f80000000000");
    ASSERT_EQ(fuzzed.size(), 130);
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"fuzzed", fuzzed},
        {"DXT1 blocks cut short", dxt1Dds(8, 4).left(128 + 8)},
        {"rows cut short", rgbDds(3, 2, 24, 0, 17)},
        {"pitch past the end", rgbDds(3, 2, 24, 4000, 2 * 9)},
        {"48 bits a pixel", rgbDds(3, 2, 48, 0, 36)},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(DecodeImageFile(c.bytes).isNull()) << c.what;
    // Whole rows, with and without a pitch, still load.
    EXPECT_EQ(DecodeImageFile(rgbDds(3, 2, 24, 0, 18)).size(), QSize(3, 2));
    const QImage padded = DecodeImageFile(rgbDds(3, 2, 32, 16, 16 + 12));
    ASSERT_EQ(padded.size(), QSize(3, 2));
    EXPECT_EQ(padded.pixel(0, 0) & 0xFFFFFF, 0x7F7F7Fu);
}

TEST(ImageFile, EveryPictureFormatDecodesTopRowFirst)
{
    QImage picture(3, 2, QImage::Format_ARGB32);
    picture.fill(qRgba(0, 0, 255, 255));
    picture.setPixel(0, 0, qRgba(255, 0, 0, 64));
    bool alpha = false;
    QImage image = DecodeImageFile(saved(picture, "PNG"), &alpha);
    ASSERT_EQ(image.size(), QSize(3, 2));
    EXPECT_TRUE(alpha);
    EXPECT_EQ(image.pixel(0, 0), qRgba(255, 0, 0, 64));
    EXPECT_EQ(image.pixel(2, 1), qRgba(0, 0, 255, 255));

    image = DecodeImageFile(saved(picture.convertToFormat(QImage::Format_RGB32), "BMP"), &alpha);
    ASSERT_EQ(image.size(), QSize(3, 2));
    EXPECT_FALSE(alpha);
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 0, 0));

    image = DecodeImageFile(saved(picture, "JPG"), &alpha);
    EXPECT_EQ(image.size(), QSize(3, 2));

    // Uncompressed true-colour TGA, 2 × 1, stored bottom-up: blue then green.
    QByteArray tga(18, '\0');
    tga[2] = 2;
    tga[12] = 2;
    tga[14] = 1;
    tga[16] = 24;
    tga.append("\xFF\x00\x00\x00\xFF\x00", 6);
    image = DecodeImageFile(tga);
    ASSERT_EQ(image.size(), QSize(2, 1));
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 255));

    image = DecodeImageFile(dxt1Dds(4, 4), &alpha);
    ASSERT_EQ(image.size(), QSize(4, 4));
    EXPECT_EQ(image.pixel(3, 3) & 0xFFFFFF, 0xFF0000u);
}

// Each header claims a size far beyond the bytes that follow; the picture is refused before any
// memory is set aside for it.
TEST(ImageFile, HeadersClaimingHugeSizesAreRefused)
{
    // Found by fuzzing: a DDS header of 0x3F000710 × 0xFC000400 pixels.
    const QByteArray fuzzed = QByteArray::fromBase64(
        "RERTIHwAAAAACBAHAD8AAAQA/P/3/wAAAAAAAAEAAABJTUFHRU1BR0lDSwAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAACAAAABN"
        "TU1NRFhUMQAAAAAAAAAAAAAAAAAAAAAAAAAAABAAAAAAAAAAAAAAAAAAAAAAAAAA+AD4AAAAAA==");
    QImage small(2, 2, QImage::Format_RGB32);
    small.fill(Qt::red);
    QByteArray png = saved(small, "PNG");
    png[16] = char(0x00);
    png[17] = char(0x10); // width 0x100002 … an IHDR of a million pixels a side
    QByteArray bmp = saved(small, "BMP");
    put32(bmp, 18, 100000);
    put32(bmp, 22, 100000);
    const QByteArray cases[] = {fuzzed, dxt1Dds(65536, 65536), dxt1Dds(8192, 8192), png, bmp, QByteArray(), QByteArray("BM")};
    for (const QByteArray& bytes : cases)
        EXPECT_TRUE(DecodeImageFile(bytes).isNull()) << bytes.left(4).toHex().constData();
}

// A PNG chunk that claims gigabytes made libpng set them aside and fill them before finding the file
// ended; a file shorter than any picture's headers made FreeImage's format question read past it.
// Both are refused before FreeImage is asked anything, at no cost in memory.
TEST(ImageFile, PicturesClaimingMoreThanTheyHoldAreRefusedCheaply)
{
    QImage small(8, 8, QImage::Format_RGB32);
    small.fill(Qt::red);
    const QByteArray png = saved(small, "PNG");
    QByteArray targa = Targa{}.bytes() + QByteArray(6, '\0');
    ASSERT_FALSE(DecodeImageFile(targa).isNull());
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"a 41-byte text chunk of 1.8 GB", pngtest::kHugeText},
        {"a 66-byte text chunk of 2.1 GB", pngtest::kHugeTextAfterAPalette},
        {"a PNG cut inside its pixels", png.left(png.indexOf("IDAT") + 12)},
        {"one byte", QByteArray(1, '\0')},
        {"a Targa header without its last byte", targa.left(17)},
    };
    const double before = peakMegabytes();
    for (const auto& c : cases)
        EXPECT_TRUE(DecodeImageFile(c.bytes).isNull()) << c.what;
    EXPECT_LT(peakMegabytes() - before, 64.0);
    EXPECT_EQ(DecodeImageFile(png).size(), QSize(8, 8));
}

} // namespace
