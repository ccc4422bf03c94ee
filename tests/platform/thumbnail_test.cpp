#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <gtest/gtest.h>
#include <algorithm>
#include <atomic>
#include <cstring>

#include <sys/stat.h>

#include "platform/gui/thumbnail_image.h"
#include "platform/gui/thumbnail_loader.h"
#include "support/lying_jpeg.h"
#include "support/png_chunks.h"
#include "support/vehicle_views.h"

using platform::makeThumbnail;
using platform::ThumbnailOutcome;

namespace {

// Long enough for any wait on another thread that does not hang.
constexpr int kWaitMs = 10000;

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Bytes in memory that remember how far into them anything has read. Not a QBuffer, whose bytes
// Qt's JPEG reader takes all at once, but a device read as a file is.
class WatchedBytes final : public QIODevice {
public:
    explicit WatchedBytes(const QByteArray& bytes) : bytes_(bytes)
    {
        // Unbuffered: each read asks for what its reader wants, and no more.
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    qint64 size() const override { return bytes_.size(); }
    qint64 furthestRead() const { return furthest_; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 read = std::clamp<qint64>(bytes_.size() - pos(), 0, maxSize);
        std::memcpy(data, bytes_.constData() + pos(), size_t(read));
        furthest_ = std::max(furthest_, pos() + read);
        return read;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    const QByteArray bytes_;
    qint64 furthest_ = 0;
};

TEST(Thumbnail, PicturesShrinkToTheSideKeepingTheirShape)
{
    QTemporaryDir dir;
    const QString sprite = dir.filePath(QStringLiteral("144.PNG"));
    ASSERT_TRUE(spritetest::writeVehicleView(sprite, 0, 64, 256, 128));
    const QString photo = dir.filePath(QStringLiteral("car.jpg"));
    ASSERT_TRUE(spritetest::vehicleView(8, 64, 100, 200).save(photo, "JPEG"));
    const QString small = dir.filePath(QStringLiteral("9.png"));
    ASSERT_TRUE(spritetest::writeVehicleView(small, 0, 64, 40, 20));

    const struct {
        QString path;
        QSize size;
    } cases[] = {{sprite, {64, 32}}, {photo, {32, 64}}, {small, {40, 20}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const platform::Thumbnail made = makeThumbnail(c.path, 64);
        ASSERT_EQ(made.outcome, ThumbnailOutcome::Made);
        EXPECT_EQ(made.image.size(), c.size);
        bool showsBody = false;
        for (int y = 0; y < made.image.height(); ++y)
            for (int x = 0; x < made.image.width(); ++x)
                showsBody = showsBody || spritetest::isBodyColour(made.image.pixel(x, y));
        EXPECT_TRUE(showsBody);
        const QRgb corner = made.image.pixel(0, 0), background = spritetest::kViewBackground;
        EXPECT_LT(std::abs(qRed(corner) - qRed(background)) + std::abs(qGreen(corner) - qGreen(background)) +
                      std::abs(qBlue(corner) - qBlue(background)),
                  12) << "JPEG comes close";
    }
}

// A GIF whose screen, 2591 pixels wide and none high, is larger than the size it reports (found by
// fuzzing).
TEST(Thumbnail, IsNeverLargerThanItsSide)
{
    const QByteArray gif = QByteArray::fromBase64("R0lGODlhHwoAAAANSSwhAAQAAAAAAAAAAABpABU=");
    QBuffer device;
    device.setData(gif);
    device.open(QIODevice::ReadOnly);
    const platform::Thumbnail made = makeThumbnail(device, "gif", 64);
    ASSERT_EQ(made.outcome, ThumbnailOutcome::Made);
    EXPECT_LE(made.image.width(), 64);
    EXPECT_LE(made.image.height(), 64);
}

// Files that get no thumbnail, each refused for what it is, before a pixel is decoded.
TEST(Thumbnail, FilesThatMayCostMuchOrAreNoPicturesAreRefused)
{
    QTemporaryDir dir;
    const QByteArray lying = picturetest::lyingProgressiveJpeg();
    ASSERT_FALSE(lying.isEmpty());
    QByteArray smallJpeg;
    {
        QBuffer buffer(&smallJpeg);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(spritetest::vehicleView(0, 64, 32, 32).save(&buffer, "JPEG"));
    }
    ASSERT_TRUE(writeBytes(dir.filePath("7.png"), lying));
    ASSERT_TRUE(writeBytes(dir.filePath("7.jpg"), lying));
    ASSERT_TRUE(writeBytes(dir.filePath("small.png"), smallJpeg));
    ASSERT_TRUE(writeBytes(dir.filePath("broken.png"), "not a picture"));
    ASSERT_TRUE(writeBytes(dir.filePath("huge_text.png"), pngtest::kHugeText));
    ASSERT_TRUE(writeBytes(dir.filePath("notes.txt"), "text"));
    QFile big(dir.filePath("big.png"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly) && big.resize(platform::kThumbnailMaxFileBytes + 1));
    big.close();
    ASSERT_EQ(mkfifo(QFile::encodeName(dir.filePath("1.png")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(dir.filePath("1.png"), dir.filePath("2.png")));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), dir.filePath("3.png")));

    const struct {
        const char* name;
        ThumbnailOutcome outcome;
    } cases[] = {
        {"7.jpg", ThumbnailOutcome::TooManyPixels},  // claims 16384 x 16384
        {"7.png", ThumbnailOutcome::WrongContent},   // a .png is read as PNG or not at all
        {"small.png", ThumbnailOutcome::WrongContent}, // even a harmless JPEG
        {"broken.png", ThumbnailOutcome::WrongContent},
        {"huge_text.png", ThumbnailOutcome::WrongContent}, // a chunk running past the end
        {"big.png", ThumbnailOutcome::TooManyBytes},
        {"notes.txt", ThumbnailOutcome::NotAPicture},
        {"1.png", ThumbnailOutcome::NotRegular}, // a FIFO without a writer
        {"2.png", ThumbnailOutcome::NotRegular}, // a link to it
        {"3.png", ThumbnailOutcome::NotRegular}, // a link to a device without end
        {"missing.png", ThumbnailOutcome::CannotOpen},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const platform::Thumbnail made = makeThumbnail(dir.filePath(QString::fromLatin1(c.name)), 64);
        EXPECT_EQ(made.outcome, c.outcome);
        EXPECT_TRUE(made.image.isNull());
    }
}

// A JPEG that claims more pixels than a thumbnail may decode (5000 x 5000) is refused on its frame
// header: decoding it would read every scan, and its last scan is not even reached.
TEST(Thumbnail, APictureClaimingTooManyPixelsIsRefusedOnItsHeader)
{
    const QByteArray lying = picturetest::longLyingProgressiveJpeg(5000);
    const qsizetype lastScan = lying.lastIndexOf(QByteArrayLiteral("\xff\xda"));
    ASSERT_GT(lastScan, 32 * 1024) << "the headers are followed by many kilobytes of scans";

    WatchedBytes device(lying);
    const platform::Thumbnail made = makeThumbnail(device, "jpeg", 64);
    EXPECT_EQ(made.outcome, ThumbnailOutcome::TooManyPixels);
    EXPECT_GT(device.furthestRead(), 0);
    EXPECT_LT(device.furthestRead(), lastScan) << "of " << lying.size() << " bytes";
}

TEST(ThumbnailLoader, MakesThumbnailsOnItsWorkerAndAFileThatChangesAgain)
{
    QTemporaryDir dir;
    const QString sprite = dir.filePath(QStringLiteral("8.png"));
    ASSERT_TRUE(spritetest::writeVehicleView(sprite, 8));
    ASSERT_EQ(mkfifo(QFile::encodeName(dir.filePath("1.png")).constData(), 0600), 0);

    platform::ThumbnailLoader loader(64);
    QSignalSpy ready(&loader, &platform::ThumbnailLoader::thumbnailReady);
    EXPECT_FALSE(loader.thumbnail(QFileInfo(sprite))) << "nothing is made on the caller's thread";
    EXPECT_FALSE(loader.thumbnail(QFileInfo(dir.filePath("1.png"))));
    EXPECT_FALSE(loader.thumbnail(QFileInfo(sprite)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !loader.busy(); }, 10000));
    EXPECT_EQ(ready.count(), 2) << "each file is read once";

    const std::optional<QIcon> made = loader.thumbnail(QFileInfo(sprite));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->availableSizes(), QList<QSize>({QSize(64, 64)}));
    const std::optional<QIcon> none = loader.thumbnail(QFileInfo(dir.filePath("1.png")));
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->isNull());

    // Another picture under the same name is read again.
    ASSERT_TRUE(spritetest::writeVehicleView(sprite, 8, 64, 32, 16));
    QFile(sprite).setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime);
    EXPECT_FALSE(loader.thumbnail(QFileInfo(sprite)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !loader.busy(); }, 10000));
    EXPECT_EQ(loader.thumbnail(QFileInfo(sprite))->availableSizes(), QList<QSize>({QSize(32, 16)}));
}

// A window closed while its thumbnails are being made: the worker finishes its file alone and drops
// what it made, and the files still queued are not read.
TEST(ThumbnailLoader, GoesAwayWhileItsWorkerReads)
{
    QImage picture(64, 32, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QSemaphore reading, readOn;
    std::atomic<int> reads{0};
    const auto make = [&](const QString&, int) {
        ++reads;
        reading.release();
        readOn.tryAcquire(1, kWaitMs);
        return platform::Thumbnail{ThumbnailOutcome::Made, picture};
    };
    {
        platform::ThumbnailLoader loader(64, make);
        for (int i = 0; i < 8; ++i)
            EXPECT_FALSE(loader.thumbnail(QFileInfo(QStringLiteral("/nowhere/%1.png").arg(i))));
        ASSERT_TRUE(reading.tryAcquire(1, kWaitMs)) << "the worker reads the first file";
    }
    readOn.release();
    ASSERT_TRUE(QThreadPool::globalInstance()->waitForDone(kWaitMs));
    // A thumbnail handed over would be held by the event that carries it until that is delivered.
    EXPECT_TRUE(picture.isDetached()) << "the worker's thumbnail is dropped";
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(reads, 1) << "only the file being read when the loader went";
}

} // namespace
