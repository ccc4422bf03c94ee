#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "app/vehicle/sprite_measure.h"
#include "sprite_fixtures.h"
#include "sprite_measured_whole.h"

using namespace editor;
using spritetest::PngKind;
using spritetest::measuredThroughFreeImage;


TEST(SpriteMeasure, PalettePictures)
{
    QTemporaryDir dir;
    const QString base = dir.path() + QDir::separator();
    const struct {
        const char* name;
        int width;
        std::function<int(int, int)> pixel;
        qint32 expected;
    } cases[] = {
        // Foreground in columns 10 to 53, spread over different rows.
        {"span.png", 64, [](int x, int y) { return (x == 10 && y == 1) || (x == 53 && y == 5) || (x == 30 && y == 3) ? 7 : 255; }, 44},
        {"column0.png", 64, [](int x, int) { return x == 0 ? 0 : 255; }, 1},
        {"lastcolumn.png", 64, [](int x, int y) { return x == 63 && y == 7 ? 254 : 255; }, 1},
        {"blank.png", 64, {}, -63},
        {"full.png", 20, [](int, int) { return 0; }, 20},
    };
    for (const auto& c : cases) {
        const QString path = base + c.name;
        ASSERT_TRUE(spritetest::WritePalettePng(path, c.width, 8, c.pixel));
        EXPECT_EQ(GetSpriteWidth(path), c.expected) << c.name;
    }
}

TEST(SpriteMeasure, PicturesWithoutPaletteMeasureTheirFullWidth)
{
    QTemporaryDir dir;
    const QString base = dir.path() + QDir::separator();
    QImage rgb(37, 5, QImage::Format_RGB888);
    rgb.fill(Qt::white);
    ASSERT_TRUE(rgb.save(base + "rgb.png", "PNG"));
    QImage argb(41, 6, QImage::Format_ARGB32);
    argb.fill(qRgba(255, 255, 255, 0));
    ASSERT_TRUE(argb.save(base + "argb.png", "PNG"));
    EXPECT_EQ(GetSpriteWidth(base + "rgb.png"), 37);
    EXPECT_EQ(GetSpriteWidth(base + "argb.png"), 41);
}

TEST(SpriteMeasure, UnloadablePicturesMeasureOne)
{
    QTemporaryDir dir;
    const QString base = dir.path() + QDir::separator();
    QImage image(16, 16, QImage::Format_RGB888);
    image.fill(Qt::black);
    ASSERT_TRUE(image.save(base + "photo.jpg", "JPG"));
    QFile text(base + "text.png");
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    EXPECT_EQ(GetSpriteWidth(base + "photo.jpg"), 1);
    EXPECT_EQ(GetSpriteWidth(base + "text.png"), 1);
    EXPECT_EQ(GetSpriteWidth(base + "missing.png"), 1);
}

// Every kind of PNG file, measured row by row, gives what the picture loaded whole by FreeImage gives:
// 21 x 9 pixels at their highest value but for two at the lowest, in columns 4 and 15.
TEST(SpriteMeasure, EveryKindOfPngMeasuresAsFreeImageDecodesIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kind.png"));
    const auto kind = [](int colourType, int bitDepth) {
        PngKind k;
        k.colourType = colourType;
        k.bitDepth = bitDepth;
        return k;
    };
    const auto with = [](PngKind k, bool interlaced, bool transparent, double gamma) {
        k.interlaced = interlaced;
        k.transparent = transparent;
        k.fileGamma = gamma;
        return k;
    };
    const struct {
        const char* what;
        PngKind kind;
        qint32 expected;
    } cases[] = {
        // Only 8-bit indexes reach 255, and grey levels widened to 8 bits.
        {"palette 8", kind(PNG_COLOR_TYPE_PALETTE, 8), 12},
        {"palette 8 interlaced", with(kind(PNG_COLOR_TYPE_PALETTE, 8), true, false, 0), 12},
        {"palette 4", kind(PNG_COLOR_TYPE_PALETTE, 4), 21},
        {"palette 2, unpacked", kind(PNG_COLOR_TYPE_PALETTE, 2), 21},
        {"palette 1 with transparency, unpacked", with(kind(PNG_COLOR_TYPE_PALETTE, 1), false, true, 0), 21},
        {"grey 8", kind(PNG_COLOR_TYPE_GRAY, 8), 12},
        {"grey 2, widened", kind(PNG_COLOR_TYPE_GRAY, 2), 12},
        {"grey 2 interlaced", with(kind(PNG_COLOR_TYPE_GRAY, 2), true, false, 0), 12},
        {"grey 4", kind(PNG_COLOR_TYPE_GRAY, 4), 21},
        {"grey 4 with transparency, widened", with(kind(PNG_COLOR_TYPE_GRAY, 4), false, true, 0), 12},
        {"grey 1 with transparency, widened", with(kind(PNG_COLOR_TYPE_GRAY, 1), false, true, 0), 12},
        // The file's gamma lifts column 15's level 254 to 255.
        {"grey 8 with gamma", with(kind(PNG_COLOR_TYPE_GRAY, 8), false, false, 1.0), 1},
        {"palette 8 with gamma", with(kind(PNG_COLOR_TYPE_PALETTE, 8), false, false, 1.0), 12},
        {"grey 16", kind(PNG_COLOR_TYPE_GRAY, 16), 21},
        {"grey and alpha", kind(PNG_COLOR_TYPE_GRAY_ALPHA, 8), 21},
        {"RGB", kind(PNG_COLOR_TYPE_RGB, 8), 21},
        {"RGBA 16", kind(PNG_COLOR_TYPE_RGB_ALPHA, 16), 21},
    };
    for (const auto& c : cases) {
        const unsigned top = (1u << c.kind.bitDepth) - 1;
        ASSERT_TRUE(spritetest::WritePng(path, 21, 9, c.kind, [&](int x, int y, int) {
            if (x == 4 && y == 2)
                return 0u;
            if (x == 15 && y == 6)
                return c.kind.fileGamma > 0 ? top - 1 : 0u;
            return top;
        })) << c.what;
        EXPECT_EQ(GetSpriteWidth(path), c.expected) << c.what;
        EXPECT_EQ(measuredThroughFreeImage(path), c.expected) << c.what;
    }
}

// A sprite's sides are signed 16-bit: a picture with a longer side is no sprite and measures as one
// that cannot be loaded, without being decoded. Damaged pixel data measures the same.
TEST(SpriteMeasure, PicturesNoSpriteCanBeMeasureOne)
{
    QTemporaryDir dir;
    const QString base = dir.path() + QDir::separator();
    const auto foreground = [](int, int, int) { return 0u; };
    ASSERT_TRUE(spritetest::WritePng(base + "widest.png", 32767, 1, PngKind{}, foreground));
    ASSERT_TRUE(spritetest::WritePng(base + "wider.png", 32768, 1, PngKind{}, foreground));
    ASSERT_TRUE(spritetest::WritePng(base + "taller.png", 1, 32768, PngKind{}, foreground));
    EXPECT_EQ(GetSpriteWidth(base + "widest.png"), 32767);
    EXPECT_EQ(GetSpriteWidth(base + "wider.png"), 1);
    EXPECT_EQ(GetSpriteWidth(base + "taller.png"), 1);

    // A byte changed in the pixel data, and in the end marker's checksum after it.
    for (const char* chunk : {"IDAT", "IEND"}) {
        const QString damaged = base + chunk + ".png";
        ASSERT_TRUE(spritetest::WritePng(damaged, 16, 16, PngKind{}, foreground));
        QFile file(damaged);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        const qsizetype at = bytes.indexOf(chunk) + 4;
        bytes[at] = char(bytes[at] ^ 0x55);
        file.seek(0);
        file.write(bytes);
        file.close();
        EXPECT_EQ(GetSpriteWidth(damaged), 1) << chunk;
        EXPECT_EQ(measuredThroughFreeImage(damaged), 1) << chunk;
    }
}
