#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/objectxml/sprite_xml.h"
#include "app/vehicle/sprite_list.h"
#include "app/vehicle/sprite_measure.h"
#include "sprite_fixtures.h"
#include "sprite_measured_whole.h"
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

// FreeImage loads a picture whole or not at all: one whose pixels do not all decode lists as 0 x 0,
// as one whose header cannot be read does, and its sprite element is not offset.
TEST(SpritePictureCheck, PicturesWhosePixelsDoNotDecodeListAsZero)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QDir::separator();
    ASSERT_TRUE(spritetest::WritePalettePng(folder + "1.png", 40, 20, [](int x, int) { return x % 7; }));
    QFile file(folder + "1.png");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray good = file.readAll();
    const qsizetype idat = good.indexOf("IDAT") - 4;
    ASSERT_GT(idat, 0);
    const quint32 length = qFromBigEndian<quint32>(good.constData() + idat);
    // A byte of the pixel data changed: the chunk's checksum left as it was, or made right again so
    // that the compressed stream itself is damaged (its first byte names no compression method).
    QByteArray staleChecksum = good;
    staleChecksum[idat + 8 + 5] = char(staleChecksum[idat + 8 + 5] ^ 0x10);
    QByteArray data = good.mid(idat + 8, length);
    data[0] = char(0x7F);
    const QByteArray damagedStream = good.left(idat) + chunk("IDAT", length, data) + good.mid(idat + 12 + length);
    ASSERT_EQ(damagedStream.size(), good.size());
    for (const auto& [name, bytes] : {std::pair{"2.png", staleChecksum}, std::pair{"3.png", damagedStream}}) {
        QFile damaged(folder + name);
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        ASSERT_EQ(damaged.write(bytes), bytes.size());
        damaged.close();
        QSize loaded;
        spritetest::measuredThroughFreeImage(folder + name, &loaded);
        EXPECT_EQ(loaded, QSize(0, 0)) << name << ": FreeImage loads it";
    }

    const SpriteList list = ReadSpriteList(folder);
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0].Width, 40);
    EXPECT_EQ(list[0].Height, 20);
    for (int i : {1, 2}) {
        EXPECT_EQ(list[i].Width, 0) << list[i].FileName.toStdString();
        EXPECT_EQ(list[i].Height, 0) << list[i].FileName.toStdString();
    }
    const QString xml = objectxml::GenerateSpriteXML(folder, list);
    EXPECT_TRUE(xml.contains(R"(<sprite id="1" xofs="-20" yofs="-10">)"));
    EXPECT_TRUE(xml.contains(R"(<sprite id="2" xofs="0" yofs="0">)"));
    EXPECT_TRUE(xml.contains(R"(<sprite id="3" xofs="0" yofs="0">)"));
}
