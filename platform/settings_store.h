#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

// The per-user settings store: values kept as text under an application, a section and a key, all
// three names compared without regard to letter case. One file of ours in the user's configuration
// folder holds every value, so a component library and the program that hosts it read and write
// the same settings.
namespace platform {

// The environment variable that points the store at another file (tests use a temporary one). An
// environment variable rather than a setter: every library that links this code keeps a copy of
// its statics, but all of them see the one environment.
inline constexpr char kSettingsStoreVariable[] = "PLINTHWORK_SETTINGS_STORE";

// That variable's value, else user-settings.txt in the per-user configuration folder of plinthwork.
QString settingsStorePath();

// Returns the value, or defaultValue when the store, the setting or the file is missing or cannot
// be read.
QString GetSetting(const QString& application, const QString& section, const QString& key,
                   const QString& defaultValue = QString());
// How a save reaches the disk. Every save replaces the file in one step, so a crash leaves the old
// or the new file and another process never reads half of one. Durable also waits until the bytes
// are on the disk, which takes milliseconds; a value rewritten for every one of many files (a
// screenshot counter) is saved Undurable, at the risk of losing that change to a power cut.
enum class SaveDurability { Durable, Undurable };

// Stores the value, replacing the one under the same names in any letter case. Returns false when
// the file could not be read or written; the file is then left as it was.
bool SaveSetting(const QString& application, const QString& section, const QString& key,
                 const QString& value, SaveDurability durability = SaveDurability::Durable);

// The file's contents. Each setting is one line of four tab-separated fields (application, section,
// key, value) with backslash, tab, line feed and carriage return escaped; lines starting with '#'
// are comments. Lines that are not settings are kept as they stand, so a damaged file loses nothing
// when a setting is saved into it.
struct StoredSetting {
    QString application;
    QString section;
    QString key;
    QString value;
};
struct SettingsStoreText {
    QVector<StoredSetting> settings;
    QStringList otherLines;
};
SettingsStoreText ParseSettingsStore(const QByteArray& bytes);
QByteArray WriteSettingsStore(const SettingsStoreText& text);

// The stored setting under the three names in any letter case, or nullptr.
const StoredSetting* FindSetting(const SettingsStoreText& text, const QString& application,
                                 const QString& section, const QString& key);

} // namespace platform
