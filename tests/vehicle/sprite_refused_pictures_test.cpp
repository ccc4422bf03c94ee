#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/vehicle/sprite_list.h"
#include "app/vehicle/sprite_measure.h"
#include "sprite_fixtures.h"
#include "support/png_chunks.h"

using namespace editor;
using namespace pngtest;

TEST(SpritePictureCheck, RefusedPicturesAreSkippedAndTheFolderStillWorks)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QDir::separator();
    ASSERT_TRUE(spritetest::WritePalettePng(folder + "1.png", 12, 5, [](int x, int) { return x < 4 ? 0 : 255; }));
    for (const auto& [name, bytes] : {std::pair{"2.png", kHugeHeader}, std::pair{"3.png", kHugeText}}) {
        QFile file(folder + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), 41);
    }
    EXPECT_EQ(GetSpriteWidth(folder + "1.png"), 4);
    EXPECT_EQ(GetSpriteWidth(folder + "2.png"), 1);
    EXPECT_EQ(GetSpriteWidth(folder + "3.png"), 1);

    const SpriteList list = ReadSpriteList(folder);
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0].Width, 12);
    EXPECT_EQ(list[0].Height, 5);
    for (int i : {1, 2}) {
        EXPECT_EQ(list[i].ID, i + 1);
        EXPECT_EQ(list[i].Width, 0);
        EXPECT_EQ(list[i].Height, 0);
    }
}
