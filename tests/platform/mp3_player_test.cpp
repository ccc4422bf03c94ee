#include <QFile>
#include <QMediaPlayer>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

#include "platform/gui/controls/mp3_player.h"

namespace {

// An MP3 file of silent frames (MPEG-1 layer III, 128 kbit/s, 44.1 kHz): a header and zeros, which
// decode as silence. About a second long.
QByteArray silentMp3()
{
    QByteArray frame = QByteArrayLiteral("\xFF\xFB\x90\x00");
    frame += QByteArray(417 - frame.size(), '\0');
    return frame.repeated(40);
}

bool settled(const QMediaPlayer& media)
{
    switch (media.mediaStatus()) {
    case QMediaPlayer::LoadedMedia:
    case QMediaPlayer::BufferedMedia:
    case QMediaPlayer::EndOfMedia:
    case QMediaPlayer::InvalidMedia: return true;
    default: return media.error() != QMediaPlayer::NoError;
    }
}

// What Qt Multimedia does with the commands: the file set last starts on "Play", other commands
// leave it alone, and a file it cannot play disturbs nothing.
TEST(Mp3Player, PlaysTheFileSetLastOnPlay)
{
    QTemporaryDir dir;
    const QString horn = dir.filePath(QStringLiteral("horn.mp3"));
    {
        QFile file(horn);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(silentMp3());
    }

    platform::Mp3Player player;
    player.setCommand("Play"); // no file yet: nothing to play
    EXPECT_EQ(player.mediaPlayer(), nullptr);

    player.setFileName("/nonexistent/sounds/first.mp3");
    player.setFileName(horn);
    EXPECT_EQ(player.mediaPlayer(), nullptr);
    player.setCommand("Play");
    QMediaPlayer* media = player.mediaPlayer();
    ASSERT_NE(media, nullptr);
    EXPECT_EQ(media->source(), QUrl::fromLocalFile(horn));
    EXPECT_EQ(media->playbackState(), QMediaPlayer::PlayingState);
    // The back end reads the file: it finds about a second of sound. Whether it is heard depends on
    // the machine; without a media back end that decodes MP3 the test says so and stops here.
    ASSERT_TRUE(QTest::qWaitFor([&] { return settled(*media) || media->duration() > 0; }, 10000));
    if (media->duration() <= 0)
        GTEST_SKIP() << "this machine cannot play MP3: " << media->errorString().toStdString();
    EXPECT_NEAR(media->duration(), 1045, 100);

    const QString engine = dir.filePath(QStringLiteral("engine.mp3"));
    {
        QFile file(engine);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("no sound in here");
    }
    player.setFileName(engine);
    player.setCommand("Stop");
    EXPECT_EQ(media->source(), QUrl::fromLocalFile(horn));
    // A file that cannot be played disturbs nothing: the back end keeps the error to itself.
    player.setCommand("Play");
    EXPECT_EQ(media->source(), QUrl::fromLocalFile(engine));
    EXPECT_TRUE(QTest::qWaitFor([&] { return settled(*media); }, 10000));
    EXPECT_TRUE(media->error() != QMediaPlayer::NoError || media->mediaStatus() == QMediaPlayer::InvalidMedia);
    // Nor does one that cannot be read: it plays nothing.
    player.setFileName("/nonexistent/sounds/engine.mp3");
    player.setCommand("Play");
    EXPECT_EQ(player.lastPlayedFile(), "/nonexistent/sounds/engine.mp3");
    EXPECT_TRUE(media->source().isEmpty());
    EXPECT_EQ(media->playbackState(), QMediaPlayer::StoppedState);
}

} // namespace
