// Simulator file headers, inflation, file errors and the compression class.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <zlib.h>

#include <sys/stat.h>

#include <cstring>

#include "shape_fixture.h"
#include "viewport/shape/compress_zit.h"
#include "viewport/shape/sim_file.h"

using namespace orbicam;
using namespace viewport_files;

namespace {

// Builds n bytes that vary along the array, so compressed streams and round trips test real
// content; for i = 300 the value is 2100 ^ 1 = 2101, and only its low byte, 0x35, is kept.
QByteArray pattern(qsizetype n)
{
    QByteArray bytes(n, '\0');
    for (qsizetype i = 0; i < n; ++i)
        bytes[i] = char((i * 7) ^ (i >> 8));
    return bytes;
}

// Each case is a whole file passed to simFileData: rc is the expected return, and the data is
// compared only on success. "@@@@" in the size field stands for an unknown size.
TEST(SimFileData, HeaderRulesAndInflation)
{
    const QByteArray data = pattern(1000);
    // A good compressed file whose middle byte gets three bits flipped below, so inflation fails
    // with Z_DATA_ERROR rather than giving wrong data.
    QByteArray damaged = compressedSimFile(data, sizeField(1000));
    damaged[damaged.size() / 2] = char(damaged[damaged.size() / 2] ^ 0x55);
    // The lengths are given because the literals hold NUL bytes. A text file that opens with a
    // byte-order mark keeps its first 16 bytes as the header, so its data starts at byte 16.
    const QByteArray utf16Text = QByteArray("\xff\xfeS\0I\0M\0I\0S\0A\0@\0@\0", 16) + QByteArray("J\0I\0N\0X\0", 8);
    const struct {
        const char* what;
        QByteArray file;
        qint32 rc;
        QByteArray data;
    } cases[] = {
        {"plain", plainSimFile(data), 0, data},
        {"plain of 17 bytes", plainSimFile("J"), 0, "J"},
        {"header only", plainSimFile({}), kInputPastEnd, {}},
        {"UTF-16 text from byte 16 on", utf16Text, 0, utf16Text.mid(16)},
        {"compressed, exact size", compressedSimFile(data, sizeField(1000)), 0, data},
        {"size field larger than the data", compressedSimFile(data, sizeField(5000000)), 0, data},
        {"size field one short: the spare byte holds it", compressedSimFile(data, sizeField(999)), 0, data},
        {"size field two short", compressedSimFile(data, sizeField(998)), Z_BUF_ERROR, {}},
        {"size unknown", compressedSimFile(data, "@@@@"), 0, data},
        {"damaged stream", damaged, Z_DATA_ERROR, {}},
        {"stream cut short", compressedSimFile(data, sizeField(1000)).chopped(20), Z_DATA_ERROR, {}},
        {"negative size field", compressedSimFile(data, sizeField(-7)), Z_BUF_ERROR, {}},
    };
    // The output buffer is reused across cases, so each case must set it itself.
    for (const auto& c : cases) {
        QByteArray out;
        EXPECT_EQ(simFileData(c.file, out), c.rc) << c.what;
        // Failing cases are not checked for output here; the ReadFile tests check that a failure
        // leaves the output empty.
        if (c.rc == 0)
            EXPECT_EQ(out, c.data) << c.what;
    }
}

TEST(SimFileData, UnknownSizeStandsForTwoMegabytesAndOneSpareByte)
{
    QByteArray out;
    // One byte over kUnknownInflatedSize still fits, through the same spare byte that lets a size
    // field one short succeed. The next call, one byte larger again, overflows with Z_BUF_ERROR.
    const QByteArray fits(kUnknownInflatedSize + 1, 'x');
    EXPECT_EQ(simFileData(compressedSimFile(fits, "@@@@"), out), 0);
    EXPECT_EQ(out.size(), fits.size());
    EXPECT_EQ(simFileData(compressedSimFile(fits + "x", "@@@@"), out), Z_BUF_ERROR);
}

// The file is written as Trains/7TRUCK1.S and asked for with backslashes and in lower case, as a
// Windows path would name it.
TEST(ReadFile, FindsWindowsNamesWhateverTheirCaseAndReportsFileErrors)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QDir(dir.path()).mkdir(QStringLiteral("Trains"));
    const QByteArray data = pattern(300);
    {
        // These QFile objects close, and so flush, when the block ends, before readFile opens
        // their files.
        QFile file(dir.filePath(QStringLiteral("Trains/7TRUCK1.S")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(compressedSimFile(data, sizeField(300)));
        QFile shortFile(dir.filePath(QStringLiteral("short.s")));
        ASSERT_TRUE(shortFile.open(QIODevice::WriteOnly));
        // Exactly 16 bytes, a header with no data, which readFile reports as input past the end.
        shortFile.write("SIMISA@@@@@@@@@@");
        QFile damaged(dir.filePath(QStringLiteral("damaged.s")));
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        // The header marks compressed data with a valid size field, but the body is not a zlib
        // stream.
        damaged.write(QByteArray("SIMISA@F") + sizeField(300) + "@@@@" + "not a zlib stream");
    }
    QByteArray out;
    QString info;
    EXPECT_EQ(readFile(dir.path() + QStringLiteral("\\trains\\7truck1.s"), out, info), 0);
    EXPECT_EQ(out, data);
    EXPECT_TRUE(info.isEmpty());

    // Only regular files are read: a FIFO would block the load, a device never end.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("fifo.s"))).constData(), 0600), 0);
    // The size a file has when opened is all that is read: a file of the proc file system claims
    // none, whatever reading it would give.
    const QString claimsNoSize = QStringLiteral("/proc/self/status");
    // The test depends on the proc file system being there, with this entry seen as a regular
    // file.
    ASSERT_TRUE(QFileInfo(claimsNoSize).isFile());
    const struct {
        QString name;
        qint32 rc;
        const char* info;
    } failures[] = {
        {dir.filePath(QStringLiteral("missing.s")), kFileNotFound, "Error 53 File not found"},
        {dir.filePath(QStringLiteral("Trains")), kFileNotFound, "Error 53 File not found"},
        {dir.filePath(QStringLiteral("fifo.s")), kFileNotFound, "Error 53 File not found"},
        {dir.filePath(QStringLiteral("short.s")), kInputPastEnd, "Error 62 Input past end of file"},
        {claimsNoSize, kInputPastEnd, "Error 62 Input past end of file"},
        // zlib's refusal leaves info to the caller.
        {dir.filePath(QStringLiteral("damaged.s")), Z_DATA_ERROR, nullptr},
    };
    for (const auto& f : failures) {
        info.clear();
        SCOPED_TRACE(f.name.toStdString());
        // The output buffer still holds the earlier good read, so an empty result below shows that
        // a failure clears it.
        EXPECT_EQ(readFile(f.name, out, info), f.rc);
        // The report names the file.
        EXPECT_EQ(info, f.info ? QLatin1String(f.info) + QStringLiteral(": ") + f.name : QString());
        // Only failures with a report of their own are checked for empty output.
        if (f.info)
            EXPECT_TRUE(out.isEmpty());
    }
    EXPECT_EQ(inflateFailureInfo(Z_DATA_ERROR), QStringLiteral("Error -3 The compressed data is damaged"));
}

// No real simulator file comes near the caps; a file beyond one is refused before it is read or
// inflated whole, however large its header says its data is.
TEST(ReadFile, FilesAndDataBeyondTheCapsAreRefusedWithAReport)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString huge = dir.filePath(QStringLiteral("huge.s"));
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(plainSimFile("J"));
        // The file stays sparse: only its 17 written bytes hold data, but its size is one byte
        // past kMaxSimFileSize, and it is refused before anything is read.
        ASSERT_TRUE(file.resize(kMaxSimFileSize + 1)); // sparse: no disk is used
    }
    QByteArray out;
    QString info;
    EXPECT_EQ(readFile(huge, out, info), kFileTooLarge);
    EXPECT_EQ(info, QStringLiteral("Error 7 File too large (256 MB; no simulator file holds more than 256 MB): ") + huge);
    EXPECT_TRUE(out.isEmpty());

    // Zeros inflate a thousandfold: a file of some 130 KB whose header claims 2 GB.
    const QByteArray atCap(kMaxInflatedSize, '\0');
    // The .ace name is given to readFile as it stands; the checks below do not depend on the
    // extension.
    const QString bomb = dir.filePath(QStringLiteral("bomb.ace"));
    {
        QFile file(bomb);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The data is one byte past kMaxInflatedSize, while the size field claims 0x7fffffff, far
        // more than the cap. The cap, not the field, decides the refusal.
        file.write(compressedSimFile(atCap + "x", sizeField(0x7fffffff)));
    }
    info.clear();
    EXPECT_EQ(readFile(bomb, out, info), kFileTooLarge);
    EXPECT_EQ(info, QStringLiteral("Error 7 File too large (its data inflates to more than 128 MB, beyond any real simulator "
                                   "file of its kind): ") + bomb);
    EXPECT_TRUE(out.isEmpty());
    // Data of exactly the cap is read, whatever the size field claims.
    EXPECT_EQ(simFileData(compressedSimFile(atCap, sizeField(0x7fffffff)), out), 0);
    // Exactly kMaxInflatedSize bytes inflate whole even though the field claims more.
    EXPECT_EQ(out.size(), kMaxInflatedSize);
}

TEST(CompressZIt, BufferSizesRoundHalvesToEven)
{
    // Halves go to the even neighbour: 62.5 becomes 62 and 163.5 becomes 164.
    EXPECT_EQ(CompressZIt::compressBound(1000), 1022);
    EXPECT_EQ(CompressZIt::compressBound(50), 62);   // 62.5
    EXPECT_EQ(CompressZIt::compressBound(150), 164); // 163.5
}

TEST(CompressZIt, DataRoundTripsAndKeepsItsSizes)
{
    CompressZIt zit;
    const QByteArray original = pattern(1000);
    QByteArray bytes = original;
    // CompressData replaces the buffer's contents with the stream and records both sizes.
    ASSERT_EQ(zit.CompressData(bytes), Z_OK);
    EXPECT_EQ(zit.OriginalSize(), 1000);
    EXPECT_EQ(zit.CompressedSize(), bytes.size());
    EXPECT_NE(bytes, original);

    const QByteArray stream = bytes;
    // Asking for 998 bytes fails. The stream is left as it was and both recorded sizes drop to
    // zero, so a failed call leaves no stale figures.
    EXPECT_EQ(zit.DecompressData(bytes, 998), Z_BUF_ERROR);
    EXPECT_EQ(bytes, stream);
    EXPECT_EQ(zit.OriginalSize(), 0);
    EXPECT_EQ(zit.CompressedSize(), 0);

    // The buffer has one spare byte: a size one short still fits.
    ASSERT_EQ(zit.DecompressData(bytes, 999), Z_OK);
    EXPECT_EQ(bytes, original);
    EXPECT_EQ(zit.OriginalSize(), 1000);
    EXPECT_EQ(zit.CompressedSize(), stream.size());

    // A one-byte input comes back as it was while the call still returns Z_OK.
    QByteArray one("x");
    EXPECT_EQ(zit.CompressData(one), Z_OK);
    EXPECT_EQ(one, QByteArray("x"));
}

TEST(CompressZIt, StringsGoThroughTheirEightBitForm)
{
    CompressZIt zit;
    // The accented letter and the pound sign fit one byte each in an eight-bit form, so
    // OriginalSize equals the character count. The 200 repeated letters give the compressor
    // something to shrink.
    const QString original = QStringLiteral("Caf\u00e9 \u00a3 %1").arg(QString(200, QLatin1Char('z')));
    QString text = original;
    ASSERT_EQ(zit.CompressString(text), Z_OK);
    EXPECT_EQ(zit.OriginalSize(), original.size());
    // The compressed bytes are held one per character, so the string's length equals
    // CompressedSize.
    EXPECT_EQ(zit.CompressedSize(), text.size());
    ASSERT_EQ(zit.DecompressString(text, original.size()), Z_OK);
    EXPECT_EQ(text, original);
    EXPECT_EQ(zit.OriginalSize(), original.size());
}

TEST(CompressZIt, SystemMessageTexts)
{
    // Known error codes give strerror's text; codes that it does not know, 987654 and -1, give an
    // empty string.
    EXPECT_EQ(CompressZIt::WinAPIError(0), QString::fromLocal8Bit(std::strerror(0)));
    EXPECT_EQ(CompressZIt::WinAPIError(ENOENT), QString::fromLocal8Bit(std::strerror(ENOENT)));
    EXPECT_EQ(CompressZIt::WinAPIError(987654), QString());
    EXPECT_EQ(CompressZIt::WinAPIError(-1), QString());
}

} // namespace
