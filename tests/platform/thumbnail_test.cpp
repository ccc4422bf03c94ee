#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/gui/thumbnail_image.h"
#include "platform/gui/thumbnail_loader.h"
#include "support/lying_jpeg.h"
#include "support/png_chunks.h"
#include "support/vehicle_views.h"

using platform::makeThumbnail;
using platform::ThumbnailOutcome;

namespace {

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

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

// Files that get no thumbnail, each refused before a pixel is decoded, and at once.
TEST(Thumbnail, FilesThatMayCostMuchOrAreNoPicturesAreRefusedAtOnce)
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
        QElapsedTimer took;
        took.start();
        const platform::Thumbnail made = makeThumbnail(dir.filePath(QString::fromLatin1(c.name)), 64);
        EXPECT_EQ(made.outcome, c.outcome);
        EXPECT_TRUE(made.image.isNull());
        EXPECT_LT(took.elapsed(), 500); // decoding the lying JPEG takes seconds
    }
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

// A window closed while its thumbnails are being made: the worker finishes its file alone.
TEST(ThumbnailLoader, GoesAwayWhileItsWorkerReads)
{
    QTemporaryDir dir;
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(spritetest::writeVehicleView(dir.filePath(QStringLiteral("%1.png").arg(i)), i, 64, 1024, 1024));
    {
        platform::ThumbnailLoader loader(64);
        for (int i = 0; i < 8; ++i)
            loader.thumbnail(QFileInfo(dir.filePath(QStringLiteral("%1.png").arg(i))));
        QTest::qWait(1);
    }
    QTest::qWait(300); // a post that reached the loader would be delivered now
}

} // namespace
