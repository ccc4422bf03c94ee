#include <QDir>
#include <QFile>
#include <QFileInfo>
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

namespace {

// The chunk of `type` at or after `from`: where it starts and how much data it holds.
std::pair<qsizetype, quint32> chunkAt(const QByteArray& png, const char* type, qsizetype from = 0)
{
    const qsizetype at = png.indexOf(type, from) - 4;
    return {at, at < 0 ? 0 : qFromBigEndian<quint32>(png.constData() + at)};
}

} // namespace

// FreeImage loads a picture whole or not at all: one whose pixels do not all decode lists as 0 x 0,
// as one whose header cannot be read does, and its sprite element is not offset. A byte of the
// pixel data is changed, the chunk's checksum left as it was (in the last pixel chunk, which is
// read after every row), or made right again so that the compressed stream itself is damaged (its
// first byte then names no compression method). Sprites of the usual sizes and a picture of a
// larger file are read differently, and both are damaged.
TEST(SpritePictureCheck, PicturesWhosePixelsDoNotDecodeListAsZero)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QDir::separator();
    const struct {
        int width, height;
        std::function<int(int, int)> pixel;
    } pictures[] = {
        {40, 20, [](int x, int) { return x % 7; }},
        {700, 500, [](int x, int y) { // noise, which does not compress
             quint32 h = quint32(x) * 73856093u ^ quint32(y) * 19349663u;
             h = (h ^ (h >> 13)) * 0x5bd1e995u;
             return int((h ^ (h >> 15)) & 0xFF);
         }},
    };
    int number = 0;
    for (const auto& picture : pictures) {
        const QString name = folder + QString::number(++number) + ".png";
        ASSERT_TRUE(spritetest::WritePalettePng(name, picture.width, picture.height, picture.pixel));
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray good = file.readAll();
        qsizetype lastStart = -1;
        for (auto next = chunkAt(good, "IDAT"); next.first >= 0; next = chunkAt(good, "IDAT", next.first + 8))
            lastStart = next.first;
        ASSERT_GT(lastStart, 0);
        QByteArray staleChecksum = good;
        staleChecksum[lastStart + 9] = char(staleChecksum[lastStart + 9] ^ 0x10);
        const auto [first, length] = chunkAt(good, "IDAT");
        QByteArray data = good.mid(first + 8, length);
        data[0] = char(0x7F);
        const QByteArray damagedStream = good.left(first) + chunk("IDAT", length, data) + good.mid(first + 12 + length);
        for (const QByteArray& bytes : {staleChecksum, damagedStream}) {
            QFile damaged(folder + QString::number(++number) + ".png");
            ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
            ASSERT_EQ(damaged.write(bytes), good.size());
            damaged.close();
            QSize loaded;
            spritetest::measuredThroughFreeImage(damaged.fileName(), &loaded);
            EXPECT_EQ(loaded, QSize(0, 0)) << number << ": FreeImage loads it";
        }
    }
    ASSERT_GT(QFileInfo(folder + "4.png").size(), 256 * 1024);

    const SpriteList list = ReadSpriteList(folder);
    ASSERT_EQ(list.size(), 6);
    const QSize expected[] = {{40, 20}, {0, 0}, {0, 0}, {700, 500}, {0, 0}, {0, 0}};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(QSize(list[i].Width, list[i].Height), expected[i]) << list[i].FileName.toStdString();
    const QString xml = objectxml::GenerateSpriteXML(folder, list);
    EXPECT_TRUE(xml.contains(R"(<sprite id="1" xofs="-20" yofs="-10">)"));
    for (const char* id : {"2", "3", "5", "6"})
        EXPECT_TRUE(xml.contains(QStringLiteral(R"(<sprite id="%1" xofs="0" yofs="0">)").arg(id))) << id;
}
