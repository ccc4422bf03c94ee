#include "platform/settings_store.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <utility>

#include "platform/atomic_file.h"
#include "platform/file_lock.h"
#include "platform/regular_file.h"

namespace platform {
namespace {

constexpr char kFolderName[] = "plinthwork";
constexpr char kFileName[] = "user-settings.txt";
constexpr char kHeader[] = "# Plinthwork per-user settings: application, section, key and value, tab-separated";
// The store holds a few short values; a larger file is not ours and is neither read nor replaced.
constexpr qint64 kMaxFileBytes = 4 * 1024 * 1024;

QString escaped(QStringView field)
{
    QString out;
    out.reserve(field.size());
    for (const QChar c : field) {
        switch (c.unicode()) {
        case '\\': out += QLatin1String("\\\\"); break;
        case '\t': out += QLatin1String("\\t"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\r': out += QLatin1String("\\r"); break;
        default: out += c; break;
        }
    }
    return out;
}

// False for an escape that is not one of ours, so the line is kept as it stands.
bool unescaped(QStringView field, QString& out)
{
    out.clear();
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const QChar c = field.at(i);
        if (c != QLatin1Char('\\')) {
            out += c;
            continue;
        }
        if (++i == field.size())
            return false;
        switch (field.at(i).unicode()) {
        case '\\': out += QLatin1Char('\\'); break;
        case 't': out += QLatin1Char('\t'); break;
        case 'n': out += QLatin1Char('\n'); break;
        case 'r': out += QLatin1Char('\r'); break;
        default: return false;
        }
    }
    return true;
}

// The three names in one letter case, escaped so that the tabs between them separate them.
QString indexKey(const QString& application, const QString& section, const QString& key)
{
    return escaped(application.toCaseFolded()) + QLatin1Char('\t') + escaped(section.toCaseFolded())
        + QLatin1Char('\t') + escaped(key.toCaseFolded());
}

// A line of four fields of UTF-8 with only our escapes is a setting. Bytes that are not UTF-8
// would not survive being read as text and written back, so such a line is left as it is.
bool parseSetting(QByteArrayView line, StoredSetting& s)
{
    if (line.endsWith('\r'))
        line.chop(1);
    if (line.startsWith('#'))
        return false;
    const QString text = QString::fromUtf8(line);
    if (text.toUtf8() != line)
        return false;
    const QList<QStringView> fields = QStringView(text).split(QLatin1Char('\t'));
    return fields.size() == 4 && unescaped(fields[0], s.application) && unescaped(fields[1], s.section)
        && unescaped(fields[2], s.key) && unescaped(fields[3], s.value);
}

enum class ReadResult { Read, Missing, Failed };

// Only a regular file is read: opening a FIFO would wait for a writer, and a device never ends.
// bytes, when given, receives the file as read.
ReadResult readStore(const QString& path, SettingsStoreText& text, QByteArray* read = nullptr)
{
    QFile file;
    switch (OpenRegularFile(file, path)) {
    case RegularFileOpen::Opened: break;
    case RegularFileOpen::Missing: return ReadResult::Missing;
    case RegularFileOpen::CannotOpen:
    case RegularFileOpen::NotRegular: return ReadResult::Failed;
    }
    const qint64 size = file.size();
    if (size > kMaxFileBytes)
        return ReadResult::Failed;
    // A byte more than the file held: when it comes, the file grew while it was read, and what was
    // read may be a part.
    QByteArray bytes = file.read(size + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > size)
        return ReadResult::Failed;
    text = ParseSettingsStore(bytes);
    if (read)
        *read = std::move(bytes);
    return ReadResult::Read;
}

// Reads the store, lets change alter it and writes it back, under the lock.
bool changeStore(SaveDurability durability, const std::function<void(SettingsStoreText&)>& change)
{
    const QString path = settingsStorePath();
    if (path.isEmpty() || path.contains(QChar(0)))
        return false;
    const FileLock lock(path);
    if (!lock.locked())
        return false;
    SettingsStoreText text;
    QByteArray before;
    const ReadResult read = readStore(path, text, &before);
    switch (read) {
    case ReadResult::Failed: return false;
    case ReadResult::Missing: text.appendOtherLine(kHeader); break;
    case ReadResult::Read: break;
    }
    change(text);
    const QByteArray bytes = WriteSettingsStore(text);
    if (durability == SaveDurability::Durable)
        return WriteFileAtomically(path, bytes);
    // Replacing a file with itself would only cost a wait for the disk: a file system that keeps
    // data from being lost when a file is renamed over another writes the new one out first.
    if (read == ReadResult::Read && bytes == before)
        return true;
    return ReplaceFileAtomically(path, bytes);
}

} // namespace

QString settingsStorePath()
{
    const QString overridden = qEnvironmentVariable(kSettingsStoreVariable);
    if (!overridden.isEmpty())
        return overridden;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("%1/%2").arg(QLatin1String(kFolderName), QLatin1String(kFileName)));
}

const StoredSetting* SettingsStoreText::find(const QString& application, const QString& section,
                                             const QString& key) const
{
    const auto it = index_.constFind(indexKey(application, section, key));
    return it == index_.cend() ? nullptr : &settings_.at(*it);
}

void SettingsStoreText::set(const QString& application, const QString& section, const QString& key,
                            const QString& value)
{
    const QString folded = indexKey(application, section, key);
    const auto it = index_.constFind(folded);
    if (it != index_.cend()) {
        settings_[*it].value = value;
        return;
    }
    index_.insert(folded, settings_.size());
    lines_.append({settings_.size(), QByteArray()});
    settings_.append({application, section, key, value});
}

void SettingsStoreText::appendOtherLine(const QByteArray& line)
{
    lines_.append({-1, line});
}

SettingsStoreText ParseSettingsStore(const QByteArray& bytes)
{
    SettingsStoreText text;
    StoredSetting s;
    for (qsizetype start = 0; start < bytes.size();) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        const QByteArrayView line = QByteArrayView(bytes).sliced(start, end - start);
        start = end + 1;
        if (parseSetting(line, s))
            text.set(s.application, s.section, s.key, s.value); // a later line for the same names wins
        else
            text.appendOtherLine(line.toByteArray());
    }
    return text;
}

QByteArray WriteSettingsStore(const SettingsStoreText& text)
{
    QByteArray out;
    for (const SettingsStoreLine& line : text.lines()) {
        if (line.setting < 0) {
            out += line.other;
        } else {
            const StoredSetting& s = text.settings().at(line.setting);
            out += (escaped(s.application) + QLatin1Char('\t') + escaped(s.section) + QLatin1Char('\t')
                    + escaped(s.key) + QLatin1Char('\t') + escaped(s.value))
                       .toUtf8();
        }
        out += '\n';
    }
    return out;
}

QString GetSetting(const QString& application, const QString& section, const QString& key,
                   const QString& defaultValue)
{
    SettingsStoreText text;
    if (readStore(settingsStorePath(), text) != ReadResult::Read)
        return defaultValue;
    const StoredSetting* s = text.find(application, section, key);
    return s ? s->value : defaultValue;
}

bool SaveSetting(const QString& application, const QString& section, const QString& key,
                 const QString& value, SaveDurability durability)
{
    return changeStore(durability, [&](SettingsStoreText& text) { text.set(application, section, key, value); });
}

std::optional<QString> UpdateSetting(const QString& application, const QString& section, const QString& key,
                                     const QString& defaultValue,
                                     const std::function<QString(const QString&)>& next,
                                     SaveDurability durability)
{
    QString previous;
    const bool saved = changeStore(durability, [&](SettingsStoreText& text) {
        const StoredSetting* s = text.find(application, section, key);
        previous = s ? s->value : defaultValue;
        text.set(application, section, key, next(previous));
    });
    return saved ? std::optional<QString>(previous) : std::nullopt;
}

} // namespace platform
