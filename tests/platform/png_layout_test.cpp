#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

#include "platform/png_layout.h"
#include "support/png_chunks.h"

using namespace platform;
using namespace pngtest;

namespace {

bool fits(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return PngLayoutFits(buffer);
}

QByteArray pngOf(int width, int height)
{
    QImage picture(width, height, QImage::Format_Indexed8);
    picture.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    picture.fill(1);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return buffer.data();
}

} // namespace

TEST(PngLayout, RefusesWhatCannotHoldItsClaims)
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
