#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/vehicle/sprite_list.h"
#include "sprite_fixtures.h"

using namespace editor;

namespace {

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QStringList names(const SpriteList& list)
{
    QStringList out;
    for (const SpriteEntry& e : list)
        out << e.FileName;
    return out;
}

} // namespace

TEST(SpriteList, NumberRule)
{
    const struct {
        const char* name;
        qint32 id;
    } cases[] = {
        {"000.png", 0},         {"001.png", 1},          {"007.png", 7},        {"12.5.png", 12},
        {"13.5.png", 14},       {" 42 .png", 42},        {"-3.png", -3},        {"+5.png", 5},
        {"5..png", 5},          {".5.png", 0},           {"1e2.png", 100},      {"title.png", -1},
        {".png", -1},           {"12a.png", -1},         {"1 2.png", -1},       {"0x10.png", -1},
        {"3000000000.png", 0},  {"-2147483648.png", -2147483647 - 1},           {"1e400.png", 0},
        {"7.PNG", 7},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SpriteIdFromName(QString::fromUtf8(c.name)), c.id) << c.name;
}

TEST(SpriteList, ListsPngPicturesInNameOrderWithTheirSizes)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QDir::separator();
    ASSERT_TRUE(spritetest::WritePalettePng(folder + "title.png", 65, 33));
    ASSERT_TRUE(spritetest::WritePalettePng(folder + "001.png", 64, 32));
    ASSERT_TRUE(spritetest::WritePalettePng(folder + "000.PNG", 3, 1));
    ASSERT_TRUE(spritetest::WritePalettePng(folder + "Abc.png", 2, 2));
    ASSERT_TRUE(spritetest::WritePalettePng(folder + "12.5.png", 1, 1));
    writeBytes(folder + "notes.txt", "text");
    writeBytes(folder + "broken.png", "this is not a picture");
    ASSERT_TRUE(spritetest::WritePalettePng(folder + "shot.jpg.bak", 4, 4));
    ASSERT_TRUE(QDir(folder).mkdir("folder.png"));
    ASSERT_TRUE(spritetest::WritePalettePng(folder + ".png", 4, 4));       // hidden on Linux
    ASSERT_TRUE(spritetest::WritePalettePng(folder + ".hidden.png", 4, 4));

    LoadSpriteList(folder);
    const SpriteList& list = Sprites();
    EXPECT_EQ(names(list), (QStringList{"000.PNG", "001.png", "12.5.png", "Abc.png", "broken.png", "title.png"}));
    ASSERT_EQ(list.size(), 6);
    const struct {
        qint32 id;
        qint16 w, h;
    } expected[] = {{0, 3, 1}, {1, 64, 32}, {12, 1, 1}, {-1, 2, 2}, {-1, 0, 0}, {-1, 65, 33}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(list[i].Folder, folder);
        EXPECT_EQ(list[i].ID, expected[i].id) << i;
        EXPECT_EQ(list[i].Width, expected[i].w) << i;
        EXPECT_EQ(list[i].Height, expected[i].h) << i;
    }
}

TEST(SpriteList, NothingToListReplacesTheOldList)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QDir::separator();
    ASSERT_TRUE(spritetest::WritePalettePng(folder + "1.png", 8, 8));
    LoadSpriteList(folder);
    ASSERT_EQ(Sprites().size(), 1);

    QTemporaryDir empty;
    LoadSpriteList(empty.path() + QDir::separator());
    EXPECT_TRUE(Sprites().isEmpty());

    LoadSpriteList(folder);
    LoadSpriteList(folder + "missing" + QDir::separator());
    EXPECT_TRUE(Sprites().isEmpty());
}

TEST(SpriteList, FolderIsUsedAsGiven)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QDir::separator();
    ASSERT_TRUE(spritetest::WritePalettePng(folder + "1.png", 8, 8));
    ASSERT_TRUE(spritetest::WritePalettePng(folder + "car1.png", 8, 8));

    // The empty folder lists the current folder.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const SpriteList here = ReadSpriteList(QString());
    QDir::setCurrent(previous);
    EXPECT_EQ(names(here), (QStringList{"1.png", "car1.png"}));
    EXPECT_EQ(here[0].Folder, QString());
    EXPECT_EQ(here[0].Width, 8);

    // Without its separator the last part of the folder starts the pattern; the pictures are then
    // looked up under folder + name and do not load.
    const SpriteList prefixed = ReadSpriteList(folder + "car");
    EXPECT_EQ(names(prefixed), QStringList{"car1.png"});
    EXPECT_EQ(prefixed[0].Width, 0);
}

TEST(SpriteList, BracketsInTheFolderPartStandForThemselves)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QDir::separator();
    for (const char* name : {"car[1]a.png", "car1a.png", "CAR[1]B.PNG"})
        ASSERT_TRUE(spritetest::WritePalettePng(folder + name, 2, 2));
    EXPECT_EQ(ListSpriteFiles(folder + "car[1]"), (QStringList{"car[1]a.png", "CAR[1]B.PNG"}));
}

TEST(SpriteList, OutsizedPicturesGiveZero)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QDir::separator();
    ASSERT_TRUE(spritetest::WritePalettePng(folder + "wide.png", 32768, 1));
    const SpriteList list = ReadSpriteList(folder);
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].Width, 0);
    EXPECT_EQ(list[0].Height, 1);
}
