#include "platform/settings_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/atomic_file.h"

namespace platform {
namespace {

constexpr char kFolderName[] = "plinthwork";
constexpr char kFileName[] = "user-settings.txt";
constexpr char kHeader[] = "# Plinthwork per-user settings: application, section, key and value, tab-separated";
// The store holds a few short values; a larger file is not ours and is neither read nor replaced.
constexpr qint64 kMaxFileBytes = 4 * 1024 * 1024;

QString escaped(const QString& field)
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
bool unescaped(const QString& field, QString& out)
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

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

enum class ReadResult { Read, Missing, Failed };

ReadResult readStore(SettingsStoreText& text)
{
    QFile file(settingsStorePath());
    if (!file.exists())
        return ReadResult::Missing;
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileBytes)
        return ReadResult::Failed;
    const QByteArray bytes = file.read(kMaxFileBytes + 1);
    if (bytes.size() > kMaxFileBytes)
        return ReadResult::Failed;
    text = ParseSettingsStore(bytes);
    return ReadResult::Read;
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

SettingsStoreText ParseSettingsStore(const QByteArray& bytes)
{
    SettingsStoreText text;
    const QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QString line = lines.at(n);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // The split leaves one empty piece after the last line feed.
        if (line.isEmpty() && n == lines.size() - 1)
            break;
        const QStringList fields = line.split(QLatin1Char('\t'));
        StoredSetting s;
        if (line.startsWith(QLatin1Char('#')) || fields.size() != 4 || !unescaped(fields[0], s.application)
            || !unescaped(fields[1], s.section) || !unescaped(fields[2], s.key) || !unescaped(fields[3], s.value)) {
            text.otherLines.append(line);
            continue;
        }
        // A later line for the same names wins, as it would have replaced the earlier one.
        StoredSetting* existing = const_cast<StoredSetting*>(FindSetting(text, s.application, s.section, s.key));
        if (existing)
            existing->value = s.value;
        else
            text.settings.append(s);
    }
    return text;
}

QByteArray WriteSettingsStore(const SettingsStoreText& text)
{
    QString out;
    for (const QString& line : text.otherLines)
        out += line + QLatin1Char('\n');
    for (const StoredSetting& s : text.settings) {
        out += escaped(s.application) + QLatin1Char('\t') + escaped(s.section) + QLatin1Char('\t')
            + escaped(s.key) + QLatin1Char('\t') + escaped(s.value) + QLatin1Char('\n');
    }
    return out.toUtf8();
}

const StoredSetting* FindSetting(const SettingsStoreText& text, const QString& application,
                                 const QString& section, const QString& key)
{
    for (const StoredSetting& s : text.settings) {
        if (sameName(s.application, application) && sameName(s.section, section) && sameName(s.key, key))
            return &s;
    }
    return nullptr;
}

QString GetSetting(const QString& application, const QString& section, const QString& key,
                   const QString& defaultValue)
{
    SettingsStoreText text;
    if (readStore(text) != ReadResult::Read)
        return defaultValue;
    const StoredSetting* s = FindSetting(text, application, section, key);
    return s ? s->value : defaultValue;
}

bool SaveSetting(const QString& application, const QString& section, const QString& key,
                 const QString& value, SaveDurability durability)
{
    SettingsStoreText text;
    switch (readStore(text)) {
    case ReadResult::Failed: return false;
    case ReadResult::Missing: text.otherLines.append(QLatin1String(kHeader)); break;
    case ReadResult::Read: break;
    }
    if (auto* s = const_cast<StoredSetting*>(FindSetting(text, application, section, key)))
        s->value = value;
    else
        text.settings.append({application, section, key, value});
    const QString path = settingsStorePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray bytes = WriteSettingsStore(text);
    return durability == SaveDurability::Durable ? WriteFileAtomically(path, bytes)
                                                 : ReplaceFileAtomically(path, bytes);
}

} // namespace platform
