#pragma once

#include <QByteArray>
#include <QString>

#include "app/vehicle/settings.h"

class QWidget;

// The settings file: "<program name>.ini" in the program folder, Windows-1252, "key=value" lines
// ended by CR LF, written whole with its five keys in a fixed order. Every program folder here ends
// with the separator, as platform::ProgramFolder() gives it.
namespace editor {

QString SettingsFilePath(const QString& programFolder);

// The value of the first line that holds `key` (exact case, found anywhere in the text, even
// inside another line), after that line's first "=" and up to its CR LF, blanks kept. The default
// when the key, the CR LF or the "=" is missing, or the value is empty or only blanks.
QString GetSettingValue(const QString& text, const QString& key, const QString& defaultValue);

// The settings a file's text gives, with WorkingFolder and MSTSFolder at their defaults; a missing
// folder is the program folder.
ProgramSettings SettingsFromText(const QString& fileText, const QString& programFolder);
// The whole file for these settings: exactly five lines.
QByteArray SettingsFileBytes(const ProgramSettings& settings);

// Reads the settings file into Settings(); a missing or unreadable file gives the defaults and is
// not created.
void LoadSettings(const QString& programFolder);
// Replaces the settings file (atomically) with Settings(). A failure is reported to the user in a
// message box and returns false; the values in memory stay as they are.
bool SaveSettings(const QString& programFolder, QWidget* owner = nullptr);

} // namespace editor
