// Every texture of the shared test data against the figures an independent reader gives for it.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QJsonArray>

#include "msts_files.h"
#include "viewport/shape/ace_file.h"
#include "viewport/shape/sim_file.h"

using namespace orbicam;
using namespace viewport_files;

namespace {

// Figures compared with the expected JSON: a mean per RGBA channel and how many pixels have alpha
// 0 and how many have alpha 255.
struct PixelFigures {
    double mean[4] = {0, 0, 0, 0};
    qint64 alpha0 = 0;
    qint64 alpha255 = 0;
};

// Reads rgba as four bytes per pixel, so trailing bytes past the last whole pixel are ignored; an
// empty buffer gives means of 0 instead of a division by zero.
PixelFigures figuresOf(const QByteArray& rgba)
{
    PixelFigures figures;
    const qint64 pixels = rgba.size() / 4;
    double sums[4] = {0, 0, 0, 0};
    for (qint64 i = 0; i < pixels; ++i) {
        for (int c = 0; c < 4; ++c)
            sums[c] += quint8(rgba[4 * i + c]);
        // Byte 3 of each pixel is alpha because the buffer is already in RGBA order.
        const quint8 alpha = quint8(rgba[4 * i + 3]);
        figures.alpha0 += alpha == 0;
        figures.alpha255 += alpha == 255;
    }
    for (int c = 0; c < 4; ++c)
        figures.mean[c] = pixels ? sums[c] / double(pixels) : 0;
    return figures;
}

TEST(RealTextures, DecodeAsTheExpectedFiguresSay)
{
    if (mstsFolder().isEmpty())
        GTEST_SKIP() << "shared test data absent";
    const QDir msts(mstsFolder());
    int checked = 0;
    QDirIterator it(msts.filePath(QStringLiteral("expected")), {QStringLiteral("*.ace.json")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        // Turns the JSON's path into the texture's path beside it: expected/x/y.ace.json loses the
        // expected/ prefix and the five characters of .json, leaving x/y.ace.
        const QString relative = msts.relativeFilePath(it.next()).mid(int(qstrlen("expected/"))).chopped(5);
        SCOPED_TRACE(relative.toStdString());
        const QJsonObject expected = expectedFor(relative);

        QByteArray data;
        QString info;
        const qint32 rc = readFile(msts.filePath(relative), data, info);
        const QJsonObject read = expected[QStringLiteral("readFile")].toObject();
        // An ASSERT here ends the whole test, not just this file, since every file runs inside one
        // test body.
        ASSERT_EQ(rc, read[QStringLiteral("rc")].toInt());
        EXPECT_EQ(data.size(), read[QStringLiteral("dataLength")].toInteger());
        EXPECT_TRUE(info.isEmpty());

        const AceImage image = decodeAce(data);
        EXPECT_EQ(image.flags, expected[QStringLiteral("flags")].toInt());
        EXPECT_EQ(image.width, expected[QStringLiteral("width")].toInt());
        EXPECT_EQ(image.height, expected[QStringLiteral("height")].toInt());
        EXPECT_EQ(image.channels, expected[QStringLiteral("channels")].toInt());
        // A texture the decoder should refuse must still report the header fields checked above,
        // but must give no pixels; it counts as checked.
        if (expected[QStringLiteral("refused")].toBool()) {
            EXPECT_EQ(image.status, AceStatus::Refused);
            EXPECT_TRUE(image.bgra.isEmpty());
            ++checked;
            continue;
        }
        ASSERT_EQ(image.status, AceStatus::Decoded) << image.error.toStdString();
        EXPECT_EQ(image.description, expected[QStringLiteral("description")].toString());
        const QJsonArray pow2 = expected[QStringLiteral("pow2Size")].toArray();
        EXPECT_EQ(aceTextureSide(image.width, true), pow2[0].toInt());
        EXPECT_EQ(aceTextureSide(image.height, true), pow2[1].toInt());

        const QByteArray rgba = bgraToRgba(image.bgra);
        const QJsonObject pixels = expected[QStringLiteral("rgba")].toObject();
        const PixelFigures figures = figuresOf(rgba);
        EXPECT_EQ(figures.alpha0, pixels[QStringLiteral("alpha0")].toInteger());
        EXPECT_EQ(figures.alpha255, pixels[QStringLiteral("alpha255")].toInteger());
        // Pixels read from planes must match byte for byte through their SHA-1; the others only
        // need each channel mean within 1.0.
        if (image.source == AceSource::Planes) {
            EXPECT_EQ(sha1Hex(rgba), pixels[QStringLiteral("sha1")].toString());
        } else {
            // DXT1 decoders round the blended colours differently.
            const QJsonArray means = pixels[QStringLiteral("meanRGBA")].toArray();
            for (int c = 0; c < 4; ++c)
                EXPECT_NEAR(figures.mean[c], means[c].toDouble(), 1.0) << "channel " << c;
        }
        ++checked;
    }
    // At least 14 files must have been checked, so a moved or emptied expected folder fails
    // instead of passing on nothing.
    EXPECT_GE(checked, 14);
}

} // namespace
