#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "app/vehicle/sprite_measure.h"
#include "sprite_fixtures.h"

using namespace editor;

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
