#include "platform/gui/controls/mp3_player.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>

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
    // start. Errors (no such file, no sound device) are left to the player: nothing is shown.
    if (!player_) {
        player_ = new QMediaPlayer(this);
        output_ = new QAudioOutput(this);
        player_->setAudioOutput(output_);
    }
    player_->stop();
    player_->setSource(QUrl::fromLocalFile(fileName_));
    player_->play();
}

} // namespace platform
