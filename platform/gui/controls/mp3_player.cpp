#include "platform/gui/controls/mp3_player.h"

#include <QAudioOutput>
#include <QFile>
#include <QMediaPlayer>
#include <QUrl>

#include "platform/regular_file.h"

namespace platform {

namespace {
const QString kPlayCommand = QStringLiteral("Play");
}

Mp3Player::Mp3Player(QObject* parent) : QObject(parent) {}

Mp3Player::~Mp3Player() = default; // the player and its output are children of this object

void Mp3Player::setFileName(const QString& path)
{
    fileName_ = path;
}

void Mp3Player::setCommand(const QString& command)
{
    lastCommand_ = command;
    if (command.compare(kPlayCommand, Qt::CaseInsensitive) != 0 || fileName_.isEmpty())
        return;
    lastPlayed_ = fileName_;
    // Created on first use: most sessions never play a sound, and the media back end is slow to
    // start. Errors (no such file, no sound device) show nothing.
    if (!player_) {
        player_ = new QMediaPlayer(this);
        output_ = new QAudioOutput(this);
        player_->setAudioOutput(output_);
    }
    player_->stop();
    // The player is handed the file opened, not its name, which it would open whatever it leads
    // to: a name that leads to a FIFO or a device plays nothing and is not opened.
    auto* file = new QFile(this);
    if (OpenRegularFile(*file, fileName_) == RegularFileOpen::Opened) {
        player_->setSourceDevice(file, QUrl::fromLocalFile(fileName_));
    } else {
        delete file;
        file = nullptr;
        player_->setSource(QUrl());
    }
    // The player has let go of the file it played before.
    delete playing_;
    playing_ = file;
    if (playing_)
        player_->play();
}

} // namespace platform
