#pragma once

#include <QString>

// The program's preferences and the two working folders derived from them.
namespace editor {

struct ProgramSettings {
    bool DisplayBalloonTips = true;
    // Folders end with the native separator as the user chose them; nothing checks or adds it.
    QString DefaultWorkingFolder;
    QString DefaultDATFolder;
    QString DefaultMSTSFolder;
    QString DefaultGraphicsFolder;
    // Start folder of the definition and XML dialogs; Open moves it, Apply resets it.
    QString WorkingFolder;
    // Start folder of the converter's shape dialog; the converter moves it, Apply resets it.
    QString MSTSFolder;
};

// Balloon tips on and every folder at the program folder (which ends with the separator, as
// platform::ProgramFolder() gives it): what a missing settings file gives.
ProgramSettings DefaultSettings(const QString& programFolder);

// The program-wide values (the defaults of platform::ProgramFolder() until LoadSettings runs).
ProgramSettings& Settings();

} // namespace editor
