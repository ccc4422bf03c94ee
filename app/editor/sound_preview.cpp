#include "app/editor/sound_preview.h"

#include <QDir>
#include <QStringList>

#include "platform/gui/controls/mp3_player.h"

namespace editor {
namespace {

const QString kSoundsFolder = QStringLiteral("sounds");
const QString kPlayCommand = QStringLiteral("Play");

// By list position, not by code: the lists' codes do not follow their order.
const QStringList kStartSoundFiles = {
    QStringLiteral("SNDH1.mp3"), QStringLiteral("SNDH2.mp3"), QStringLiteral("SNDH3.mp3"), QString(), // "None"
    QStringLiteral("SNDW1.mp3"), QStringLiteral("SNDW2.mp3"), QStringLiteral("SNDW3.mp3"), QStringLiteral("SNDW4.mp3"),
    QStringLiteral("SNDW5.mp3"), QStringLiteral("SNDW6.mp3"), QStringLiteral("SNDW7.mp3"), QStringLiteral("SNDW8.mp3"),
    QStringLiteral("QKS_MGLV.mp3"),
};

const QStringList kRunningSoundFiles = {
    QStringLiteral("SNDD1.mp3"), QStringLiteral("SNDD2.mp3"),  QStringLiteral("SNDD3.mp3"),
    QStringLiteral("SNDD4.mp3"), QStringLiteral("SNDD5.mp3"),  QStringLiteral("SNDD6.mp3"),
    QStringLiteral("SNDD7.mp3"), QStringLiteral("SNDD9.mp3"),  QStringLiteral("SNDD10.mp3"),
    QStringLiteral("SNDE1.mp3"), QStringLiteral("SNDS1.mp3"), QStringLiteral("SNDTR1.mp3"),
};

QString FileAt(const QStringList& files, int position)
{
    return position >= 0 && position < files.size() ? files.at(position) : QString();
}

} // namespace

QString StartSoundPreviewFile(int position) { return FileAt(kStartSoundFiles, position); }

QString RunningSoundPreviewFile(int position) { return FileAt(kRunningSoundFiles, position); }

QString SoundPreviewPath(const QString& programFolder, const QString& fileName)
{
    return programFolder + kSoundsFolder + QDir::separator() + fileName;
}

void PlaySoundPreview(platform::Mp3Player* player, const QString& programFolder, const QString& fileName)
{
    if (!player || fileName.isEmpty())
        return;
    player->setFileName(SoundPreviewPath(programFolder, fileName));
    player->setCommand(kPlayCommand);
}

} // namespace editor
