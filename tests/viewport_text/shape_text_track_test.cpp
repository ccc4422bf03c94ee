#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <zlib.h>

#include "support/test_data.h"
#include "viewport/shape/shape_text.h"

// The track shape exists as text and as compressed binary: converting the text must give the very
// token bytes that the binary file inflates to.
namespace {

const QString kText = QStringLiteral("msts/track/DK10f_A1tPnt5dLft_text.s");
const QString kBinary = QStringLiteral("msts/track/DK10f_A1tPnt5dLft_binary.s");

QByteArray readAll(const QString& relative)
{
    QFile file(sharedTestData(relative));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The data of a compressed simulator file: the zlib stream after the 16-byte header, inflated to
// the size the header gives.
QByteArray inflateData(const QByteArray& file)
{
    if (file.size() <= 16 || static_cast<unsigned char>(file[7]) <= 0x40)
        return QByteArray();
    std::int32_t size = 0;
    std::memcpy(&size, file.constData() + 8, 4);
    QByteArray data(size + 1, '\0');
    uLongf length = uLongf(data.size());
    if (uncompress(reinterpret_cast<Bytef*>(data.data()), &length,
                   reinterpret_cast<const Bytef*>(file.constData() + 16), uLong(file.size() - 16))
        != Z_OK)
        return QByteArray();
    data.truncate(qsizetype(length));
    return data;
}

} // namespace

TEST(TextShapeTrack, TextConvertsToTheBinaryFormByteForByte)
{
    SKIP_WITHOUT_SHARED_TESTDATA(kText);
    SKIP_WITHOUT_SHARED_TESTDATA(kBinary);
    const QByteArray text = readAll(kText).mid(16);
    const QByteArray inflated = inflateData(readAll(kBinary));
    ASSERT_GT(inflated.size(), 16);
    ASSERT_TRUE(inflated.startsWith("JINX0s1b"));

    ASSERT_TRUE(orbicam::hasTextShapeSignature(text));
    QByteArray binary;
    orbicam::TextShapeError error;
    ASSERT_TRUE(orbicam::convertTextShape(text, binary, error))
        << error.number << " - " << error.description.toStdString();
    const QByteArray expected = inflated.mid(16);
    const QByteArray converted = binary.mid(16);
    qsizetype first = 0;
    while (first < expected.size() && first < converted.size() && expected[first] == converted[first])
        ++first;
    EXPECT_EQ(first, expected.size()) << "the converted bytes differ from offset " << first + 16;
    EXPECT_EQ(converted.size(), expected.size());
}

TEST(TextShapeTrack, SignatureWithTenAtSignsIsRefused)
{
    SKIP_WITHOUT_SHARED_TESTDATA(kText);
    QByteArray file = readAll(kText);
    // Byte 16 starts the data; turning its "J" into "@" gives ten "@" before "JINX".
    ASSERT_EQ(file.mid(16 + 18, 2), QByteArray("J\0", 2));
    file[16 + 18] = '@';
    QByteArray binary;
    orbicam::TextShapeError error;
    EXPECT_FALSE(orbicam::hasTextShapeSignature(file.mid(16)));
    EXPECT_FALSE(orbicam::convertTextShape(file.mid(16), binary, error));
}
