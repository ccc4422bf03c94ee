#pragma once

#include <QObject>
#include <QString>

class QAudioOutput;
class QFile;
class QMediaPlayer;

namespace platform {

// Plays MP3 files: set the file name, then the command "Play". Nothing is read back; a file that
// cannot be played shows nothing and stops nothing.
class Mp3Player : public QObject {
    Q_OBJECT
public:
    explicit Mp3Player(QObject* parent = nullptr);
    ~Mp3Player() override;
    void setFileName(const QString& path);
    QString fileName() const { return fileName_; }
    void setCommand(const QString& command);
    // What was last asked of the player, for those who need to know (tests).
    QString lastCommand() const { return lastCommand_; }
    QString lastPlayedFile() const { return lastPlayed_; }
    // The media player behind the control; nullptr until the first "Play".
    QMediaPlayer* mediaPlayer() const { return player_; }

private:
    QString fileName_;
    QString lastCommand_;
    QString lastPlayed_;
    QMediaPlayer* player_ = nullptr;
    QAudioOutput* output_ = nullptr;
    QFile* playing_ = nullptr; // the file last played, opened for the player
};

} // namespace platform
