// Decoding the top image of ACE data, the texture side rule and finding texture files.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "ace_fixture.h"
#include "platform/case_blind_path.h"
#include "shape_fixture.h"
#include "viewport/shape/ace_file.h"

using namespace orbicam;
using namespace viewport_files;

namespace {

// bgra holds four bytes per pixel, row after row, with alpha as the fourth byte.
quint8 alphaAt(const AceImage& image, int x, int y)
{
    return quint8(image.bgra[(y * image.width + x) * 4 + 3]);
}

// Each of the two rows is a single colour given as red, green and blue planes. The result is
// stored per pixel as blue, green, red and an opaque alpha, with each row's colour repeated across
// both of its pixels.
TEST(AceDecode, PlanesGiveBlueGreenRedAlphaPerPixel)
{
    const AceImage image = decodeAce(acePlanes(0, 2, 2, 3, {aceRow(2, 10, 20, 30), aceRow(2, 40, 50, 60)}));
    ASSERT_EQ(image.status, AceStatus::Decoded);
    EXPECT_EQ(image.description, QStringLiteral("RGB 24bit solid"));
    EXPECT_EQ(image.bgra, QByteArray::fromHex("1e140aff1e140aff3c3228ff3c3228ff"));
}

TEST(AceDecode, MaskBitsMakePixelsOpaqueFromTheLeft)
{
    // 0xA0: pixels 0 and 2 of the group opaque; bits of pixels beyond the width are ignored.
    const AceImage image = decodeAce(acePlanes(0, 10, 10, 4,
                                               std::vector<QByteArray>(10, aceRow(10, 1, 2, 3, QByteArray::fromHex("a0ff")))));
    ASSERT_EQ(image.status, AceStatus::Decoded);
    EXPECT_EQ(image.description, QStringLiteral("RGB 24bit + transparency"));
    // Only the last row is checked: a set bit gives 255 and a clear bit gives 0.
    const quint8 expected[10] = {255, 0, 255, 0, 0, 0, 0, 0, 255, 255};
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(alphaAt(image, x, 9), expected[x]) << "pixel " << x;
}

// A row holds three 64-byte colour planes, an 8-byte mask (one bit for each of 64 pixels) and then
// the alpha plane, so alpha begins at 3 × 64 + 8 = 200. The indexOf assertion proves the row is
// laid out that way before the decode is checked. Each pixel x gets alpha x × 4.
TEST(AceDecode, AlphaPlaneStartsAnEighthOfTheWidthAfterTheBluePlane)
{
    QByteArray alpha(64, '\0');
    for (int x = 0; x < 64; ++x)
        alpha[x] = char(x * 4);
    const QByteArray row = aceRow(64, 9, 9, 9, QByteArray(8, '\0'), alpha);
    ASSERT_EQ(row.indexOf(alpha), 3 * 64 + 8);
    const AceImage image = decodeAce(acePlanes(5, 64, 64, 5, std::vector<QByteArray>(64, row)));
    ASSERT_EQ(image.status, AceStatus::Decoded);
    EXPECT_EQ(image.description, QStringLiteral("RGB 32bit + translucency"));
    for (int x : {0, 1, 33, 63})
        EXPECT_EQ(alphaAt(image, x, 63), x * 4);
}

// With flags 0 a 16×8 image is refused; flags 1 admits it, and the decoded buffer holds 16 × 8 × 4
// = 512 bytes.
TEST(AceDecode, NonSquareImagesNeedNonZeroFlags)
{
    const std::vector<QByteArray> rows(8, aceRow(16, 1, 2, 3));
    EXPECT_EQ(decodeAce(acePlanes(0, 16, 8, 3, rows)).status, AceStatus::Refused);
    const AceImage admitted = decodeAce(acePlanes(1, 16, 8, 3, rows));
    EXPECT_EQ(admitted.status, AceStatus::Decoded);
    EXPECT_EQ(admitted.bgra.size(), 16 * 8 * 4);
}

// An 8×4 image is two 4×4 DXT1 blocks side by side, so row 0 holds four pixels from each block.
TEST(AceDecode, Dxt1BlocksWithAndWithoutTransparency)
{
    // Block 1: c0 (pure red) above c1 (pure blue): four opaque colours, codes 0,1,2,3 in row 0.
    // Block 2: c0 below c1: code 3 is transparent black, code 2 the average.
    const QByteArray blocks = QByteArray::fromHex("00f81f00e4000000") + QByteArray::fromHex("1f0000f8e4000000");
    const AceImage image = decodeAce(aceDxt1(8, 4, 4, blocks));
    ASSERT_EQ(image.status, AceStatus::Decoded);
    EXPECT_EQ(image.source, AceSource::Dxt1);
    EXPECT_EQ(image.description, QStringLiteral("DXT 16bit + transparency"));
    const QByteArray row0 = image.bgra.left(8 * 4);
    EXPECT_EQ(row0, QByteArray::fromHex("0000ffff" "ff0000ff" "5500aaff" "aa0055ff"
                                        "ff0000ff" "0000ffff" "7f007fff" "00000000"));
    // Only the channel count differs here, 3 instead of 4, and that alone changes the description.
    EXPECT_EQ(decodeAce(aceDxt1(8, 4, 3, blocks)).description, QStringLiteral("DXT 16bit solid"));
}

// Each case damages a valid 4×4 three-channel image at an offset the fixture fixes: a 152-byte
// header, a channel table of 3 × 16 = 48 bytes, then one four-byte offset per row. A damaged image
// must come back with no pixels at all.
TEST(AceDecode, DamagedDataIsReportedNotRead)
{
    const QByteArray good = acePlanes(0, 4, 4, 3, std::vector<QByteArray>(4, aceRow(4, 1, 2, 3)));
    QByteArray rowOutside = good;
    // 152 + 48 + 12 is the offset entry of row 3; pointing it four bytes before the end leaves no
    // room for a 12-byte row.
    rowOutside.replace(152 + 48 + 12, 4, le32(good.size() - 4));
    QByteArray huge = good;
    // Bytes 8 to 15 hold width and height, and 30000 × 30000 pixels cannot fit in the data.
    huge.replace(8, 8, le32(30000) + le32(30000));
    QByteArray channels = good;
    // Byte 20 holds the channel count.
    channels.replace(20, 4, le32(-3));
    const struct {
        const char* what;
        QByteArray data;
    } cases[] = {
        {"header cut short", good.left(20)},
        {"row beyond the data", rowOutside},
        {"image larger than the data", huge},
        {"negative channel count", channels},
        {"no pixels", QByteArray(good).replace(8, 8, le32(0) + le32(0))},
        {"too few DXT1 bytes", aceDxt1(8, 8, 3, QByteArray(24, '\0'))},
        {"DXT1 count beyond the data", aceDxt1(4, 4, 3, QByteArray(8, '\0')).replace(152 + 48 + 4, 4, le32(1 << 30))},
    };
    // Among the DXT1 cases, an 8×8 image needs four 8-byte blocks, 32 bytes, but only 24 are
    // given. At 152 + 48 + 4 stands the block byte count, which is set to 2^30, far past the end
    // of the data.
    for (const auto& c : cases) {
        const AceImage image = decodeAce(c.data);
        EXPECT_EQ(image.status, AceStatus::Damaged) << c.what;
        EXPECT_TRUE(image.bgra.isEmpty()) << c.what;
    }
}

// With the power-of-two rule a side drops to the largest power of two not above it, 300 and 511
// both to 256, but never below 8, so 15 and 1 give 8. Without the rule the side is returned
// unchanged.
TEST(AceTexture, SidesOnDevicesThatDemandPowersOfTwo)
{
    const struct {
        qint32 side;
        qint32 pow2;
    } cases[] = {{300, 256}, {512, 512}, {128, 128}, {511, 256}, {16, 16}, {15, 8}, {8, 8}, {1, 8}, {4096, 4096}};
    for (const auto& c : cases) {
        EXPECT_EQ(aceTextureSide(c.side, true), c.pow2) << c.side;
        EXPECT_EQ(aceTextureSide(c.side, false), c.side) << c.side;
    }
}

// Folders: <tmp>/shape (current), <tmp>/Textures, <tmp>/other.
class AceSearch : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        QDir root(dir_.path());
        for (const char* folder : {"shape", "Textures", "other"})
            root.mkdir(QLatin1String(folder));
        before_ = QDir::currentPath();
        QDir::setCurrent(root.filePath(QStringLiteral("shape")));
    }
    void TearDown() override { QDir::setCurrent(before_); }
    void put(const QString& relative)
    {
        QFile file(QDir(dir_.path()).filePath(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    // Canonical paths make the comparison independent of how a path was spelled and of links
    // inside the temporary folder.
    QString in(const QString& relative) const { return QFileInfo(QDir(dir_.path()).filePath(relative)).canonicalFilePath(); }
    // A miss stays empty, so it compares equal to QString().
    static QString found(const QString& fName, const QString& searchPath)
    {
        const QString path = findAceFile(fName, searchPath);
        return path.isEmpty() ? QString() : QFileInfo(path).canonicalFilePath();
    }

    QTemporaryDir dir_;
    QString before_;
};

// The search paths use backslashes, trailing separators and a letter case that differs from the
// folders on disk. The order of entries decides between Textures and other, and the shape folder
// wins over both for here.ace. With an empty search path, the copy in Textures is not found.
TEST_F(AceSearch, ShapeFolderFirstThenEachFolderInOrderWhateverTheCase)
{
    put(QStringLiteral("Textures/7TRUCK1.ACE"));
    put(QStringLiteral("other/7TRUCK1.ACE"));
    put(QStringLiteral("other/only.ace"));
    put(QStringLiteral("shape/here.ace"));
    put(QStringLiteral("Textures/here.ace"));
    const QString path = QStringLiteral("..\\textures\\;..\\OTHER\\");
    EXPECT_EQ(found(QStringLiteral("7truck1.ace"), path), in(QStringLiteral("Textures/7TRUCK1.ACE")));
    EXPECT_EQ(found(QStringLiteral("7truck1.ace"), QStringLiteral("..\\other\\;..\\textures\\")),
              in(QStringLiteral("other/7TRUCK1.ACE")));
    EXPECT_EQ(found(QStringLiteral("Only.ace"), path), in(QStringLiteral("other/only.ace")));
    EXPECT_EQ(found(QStringLiteral("HERE.ace"), path), in(QStringLiteral("shape/here.ace")));
    EXPECT_EQ(found(QStringLiteral("7truck1.ace"), QString()), QString());
    EXPECT_EQ(found(QStringLiteral("missing.ace"), path), QString());
    EXPECT_EQ(found(QString(), path), QString());
}

// A load looks up every image of a shape in the same folders: each is listed once, so a name missed
// as written costs no new listing. What one listing found serves every later name.
TEST_F(AceSearch, OneLookupListsEachFolderOnce)
{
    put(QStringLiteral("Textures/7TRUCK1.ACE"));
    put(QStringLiteral("shape/Here.ace"));
    const QString path = QStringLiteral("..\\textures\\");
    // One folder cache is passed to every lookup in this test, so each folder is listed once and
    // the listing is reused.
    platform::CaseBlindFolders folders;
    EXPECT_EQ(QFileInfo(findAceFile(QStringLiteral("7truck1.ace"), path, &folders)).canonicalFilePath(),
              in(QStringLiteral("Textures/7TRUCK1.ACE")));
    EXPECT_EQ(QFileInfo(findAceFile(QStringLiteral("HERE.ACE"), path, &folders)).canonicalFilePath(),
              in(QStringLiteral("shape/Here.ace")));
    EXPECT_EQ(findAceFile(QStringLiteral("missing.ace"), path, &folders), QString());
    // The folders are as they were listed: a file that comes later is found only by a new lookup.
    put(QStringLiteral("Textures/Late.ace"));
    // Neither spelling finds the new file through the cache, while the lookup below runs without
    // the cache, lists the folder afresh and finds it.
    EXPECT_EQ(findAceFile(QStringLiteral("late.ace"), path, &folders), QString());
    EXPECT_EQ(findAceFile(QStringLiteral("Late.ace"), path, &folders), QString());
    EXPECT_FALSE(findAceFile(QStringLiteral("late.ace"), path).isEmpty());
}

} // namespace
