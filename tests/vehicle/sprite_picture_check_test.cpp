#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include "app/vehicle/sprite_list.h"
#include "app/vehicle/sprite_measure.h"
#include "app/vehicle/sprite_picture_check.h"
#include "sprite_fixtures.h"

using namespace editor;

namespace {

QByteArray chunk(const char* type, quint32 length, const QByteArray& data = {}, bool withChecksum = true)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(length, bytes.data());
    bytes += QByteArray(type, 4) + data;
    if (withChecksum)
        bytes += QByteArray(4, '\0');
    return bytes;
}

QByteArray header(quint32 width, quint32 height, char bitDepth = 8, char colourType = 3)
{
    QByteArray data(13, '\0');
    qToBigEndian(width, data.data());
    qToBigEndian(height, data.data() + 4);
    data[8] = bitDepth;
    data[9] = colourType;
    return QByteArrayLiteral("\x89PNG\r\n\x1a\n") + chunk("IHDR", 13, data);
}

bool fits(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return SpritePictureFits(buffer);
}

QByteArray pngOf(int width, int height)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.png"));
    spritetest::WritePalettePng(path, width, height);
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Two 41-byte pictures that would make the picture library allocate gigabytes: a header claiming
// 63999 x 589829 pixels, and a text chunk claiming 1.8 GB.
const QByteArray kHugeHeader = header(63999, 589829, 1, 0) + chunk("IDAT", 0, {}, false);
const QByteArray kHugeText = header(8, 8) + chunk("tEXt", 1800000000u, {}, false);

} // namespace

TEST(SpritePictureCheck, RefusesWhatCannotHoldItsClaims)
{
    const QByteArray good = pngOf(16, 9);
    ASSERT_FALSE(good.isEmpty());
    const struct {
        const char* what;
        QByteArray bytes;
        bool fits;
    } cases[] = {
        {"a written picture", good, true},
        {"bytes after the end marker", good + "trailing bytes", true},
        {"huge header", kHugeHeader, false},
        {"huge text chunk", kHugeText, false},
        {"cut short", good.left(good.size() - 5), false},
        {"no signature", good.mid(1), false},
        {"empty", QByteArray(), false},
        {"only the signature", good.left(8), false},
        {"header not first", good.left(8) + chunk("tEXt", 0) + good.mid(8), false},
        {"zero width", header(0, 4), false},
        {"unknown colour type", header(1, 1, 8, 5) + chunk("IDAT", 0), false},
        {"side beyond the format", header(0x80000000u, 1) + chunk("IDAT", 0), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fits(c.bytes), c.fits) << c.what;
}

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
