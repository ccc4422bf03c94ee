// Picture files decoded for textures, and headers that claim sizes no picture should have.

#include "platform/d3d/image_file.h"

#include <QBuffer>
#include <gtest/gtest.h>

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

} // namespace
