#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVector>

#include <functional>
#include <optional>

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
// be read. Reading takes no lock: every save replaces the file in one step.
QString GetSetting(const QString& application, const QString& section, const QString& key,
                   const QString& defaultValue = QString());
// How a save reaches the disk. Every save replaces the file in one step, so a crash leaves the old
// or the new file and another process never reads half of one. Durable also waits until the bytes
// are on the disk, which takes milliseconds; a value rewritten for every one of many files (a
// screenshot counter) is saved Undurable, at the risk of losing that change to a power cut.
enum class SaveDurability { Durable, Undurable };

// Stores the value, replacing the one under the same names in any letter case. Returns false when
// the file could not be locked, read or written; the file is then left as it was. An Undurable save
// that would write the file as it stands leaves it alone and succeeds.
//
// A save reads the file, changes one setting and writes it back while holding a lock on the file
// beside the store named like it with ".lock" added, so programs saving at the same time never
// drop each other's settings. The lock is the system's advisory file lock: it ends when its holder
// ends, however it ends, and the lock file stays. A save waits up to a few seconds for a lock that
// another program holds and then fails; a lock file that is not a regular file fails it at once.
bool SaveSetting(const QString& application, const QString& section, const QString& key,
                 const QString& value, SaveDurability durability = SaveDurability::Durable);

// Reads the setting (defaultValue when there is none) and stores next(that value) in its place, as
// one step that no other program's save comes between. Returns the value read, or nothing when the
// store could not be locked, read or written (the file is then left as it was).
std::optional<QString> UpdateSetting(const QString& application, const QString& section, const QString& key,
                                     const QString& defaultValue,
                                     const std::function<QString(const QString&)>& next,
                                     SaveDurability durability = SaveDurability::Durable);

// The store's file. Each setting is one line of four tab-separated fields (application, section,
// key, value) in UTF-8, with backslash, tab, line feed and carriage return escaped; lines starting
// with '#' are comments. Any other line (damaged, or not UTF-8) is kept byte for byte where it
// stood, so a file that is not entirely ours loses nothing when a setting is saved into it.
struct StoredSetting {
    QString application;
    QString section;
    QString key;
    QString value;
};

// One line of the file: a setting, or the bytes of any other line (without its line feed).
struct SettingsStoreLine {
    qsizetype setting = -1; // index into SettingsStoreText::settings(), or -1
    QByteArray other;
};

class SettingsStoreText {
public:
    // Each setting once, in file order; a later line for the same names gave its value to the
    // first and was dropped, as a save would have replaced it.
    const QVector<StoredSetting>& settings() const { return settings_; }
    // Every line in file order.
    const QVector<SettingsStoreLine>& lines() const { return lines_; }

    // The setting under the three names in any letter case, or nullptr.
    const StoredSetting* find(const QString& application, const QString& section, const QString& key) const;
    // Replaces that setting's value (its names keep the letter case first stored) or adds it at the end.
    void set(const QString& application, const QString& section, const QString& key, const QString& value);
    void appendOtherLine(const QByteArray& line);

private:
    QVector<StoredSetting> settings_;
    QVector<SettingsStoreLine> lines_;
    QHash<QString, qsizetype> index_; // the names folded to one letter case → settings_
};

SettingsStoreText ParseSettingsStore(const QByteArray& bytes);
QByteArray WriteSettingsStore(const SettingsStoreText& text);

} // namespace platform
