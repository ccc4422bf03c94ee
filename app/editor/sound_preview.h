#pragma once

#include <QString>

namespace platform {
class Mp3Player;
}

// The "Play" buttons of the Sounds page: a preview of the chosen start or running sound, from the
// MP3 files in the program folder's sounds folder.
namespace editor {

// The preview file for a position of the start-sound or running-sound list, in the order the lists
// are filled; empty where there is none ("None", no selection, a position past the list).
QString StartSoundPreviewFile(int position);
QString RunningSoundPreviewFile(int position);

// The preview's full path: the program folder (ending with the separator), "sounds", the file name.
QString SoundPreviewPath(const QString& programFolder, const QString& fileName);

// Hands the program folder's preview file to the player and starts it; does nothing for an empty
// file name. Whether the file exists is left to the player.
void PlaySoundPreview(platform::Mp3Player* player, const QString& programFolder, const QString& fileName);

} // namespace editor
