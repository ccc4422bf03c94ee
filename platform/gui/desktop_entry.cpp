#include "platform/gui/desktop_entry.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace platform {
namespace {

const QByteArray kGroup = QByteArrayLiteral("[Desktop Entry]");

// The format's escapes for string values. Any other backslash is left as it stands, so that the
// Exec quoting, which has escapes of its own ("\$", "\""), still sees it.
QString unescaped(const QString& value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c != QLatin1Char('\\') || i + 1 == value.size()) {
            out += c;
            continue;
        }
        switch (value[i + 1].unicode()) {
        case 's': out += QLatin1Char(' '); break;
        case 'n': out += QLatin1Char('\n'); break;
        case 't': out += QLatin1Char('\t'); break;
        case 'r': out += QLatin1Char('\r'); break;
        case '\\': out += QLatin1Char('\\'); break;
        default: out += c; continue;
        }
        ++i;
    }
    return out;
}

// A list value: items end at ';' ("\;" is a semicolon inside an item); empty items are dropped.
QStringList listOf(const QString& value)
{
    QStringList items;
    QString item;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == QLatin1Char('\\') && i + 1 < value.size() && value[i + 1] == QLatin1Char(';')) {
            item += QLatin1Char(';');
            ++i;
        } else if (value[i] == QLatin1Char(';')) {
            if (!item.trimmed().isEmpty())
                items << unescaped(item.trimmed());
            item.clear();
        } else {
            item += value[i];
        }
    }
    if (!item.trimmed().isEmpty())
        items << unescaped(item.trimmed());
    return items;
}

bool isTrue(const QString& value)
{
    return value == QLatin1String("true") || value == QLatin1String("1");
}

// The localized key names to try, best first: lang_COUNTRY@MODIFIER, lang_COUNTRY, lang@MODIFIER,
// lang; the encoding part of the locale plays no role.
QStringList localizedKeys(const QString& key, const QString& locale)
{
    QString rest = locale;
    QString modifier;
    if (const qsizetype at = rest.indexOf(QLatin1Char('@')); at >= 0) {
        modifier = rest.mid(at + 1);
        rest.truncate(at);
    }
    if (const qsizetype dot = rest.indexOf(QLatin1Char('.')); dot >= 0)
        rest.truncate(dot);
    QString country;
    if (const qsizetype bar = rest.indexOf(QLatin1Char('_')); bar >= 0) {
        country = rest.mid(bar + 1);
        rest.truncate(bar);
    }
    const QString& lang = rest;
    QStringList keys;
    if (lang.isEmpty() || lang == QLatin1String("C") || lang == QLatin1String("POSIX"))
        return keys;
    const auto keyFor = [&key](const QString& suffix) { return key + QLatin1Char('[') + suffix + QLatin1Char(']'); };
    if (!country.isEmpty() && !modifier.isEmpty())
        keys << keyFor(lang + QLatin1Char('_') + country + QLatin1Char('@') + modifier);
    if (!country.isEmpty())
        keys << keyFor(lang + QLatin1Char('_') + country);
    if (!modifier.isEmpty())
        keys << keyFor(lang + QLatin1Char('@') + modifier);
    keys << keyFor(lang);
    return keys;
}

// The keys of the [Desktop Entry] group as written (the first of a repeated key counts). Lines
// that are neither a group, a key nor a comment are passed over.
std::optional<QHash<QString, QString>> groupKeys(const QByteArray& bytes)
{
    QHash<QString, QString> keys;
    bool found = false;
    bool inGroup = false;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        QByteArray line = bytes.mid(start, end - start);
        start = end + 1;
        if (line.endsWith('\r'))
            line.chop(1);
        const QByteArray trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith('#'))
            continue;
        if (trimmed.startsWith('[')) {
            inGroup = trimmed == kGroup;
            found = found || inGroup;
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (!inGroup || equals <= 0)
            continue;
        const QString key = QString::fromUtf8(line.left(equals).trimmed());
        if (!keys.contains(key))
            keys.insert(key, QString::fromUtf8(line.mid(equals + 1).trimmed()));
    }
    if (!found)
        return std::nullopt;
    return keys;
}

} // namespace

std::optional<DesktopEntry> parseDesktopEntry(const QByteArray& bytes, const QString& locale)
{
    if (bytes.size() > kMaxDesktopEntryBytes)
        return std::nullopt;
    const std::optional<QHash<QString, QString>> keys = groupKeys(bytes);
    if (!keys)
        return std::nullopt;
    const auto text = [&keys](const char* key) { return unescaped(keys->value(QLatin1String(key))); };
    DesktopEntry entry;
    entry.type = text("Type");
    entry.name = text("Name");
    for (const QString& key : localizedKeys(QStringLiteral("Name"), locale)) {
        if (!keys->value(key).isEmpty()) {
            entry.name = unescaped(keys->value(key));
            break;
        }
    }
    entry.icon = text("Icon");
    entry.exec = text("Exec");
    entry.tryExec = text("TryExec");
    entry.workingFolder = text("Path");
    entry.mimeTypes = listOf(keys->value(QStringLiteral("MimeType")));
    entry.hidden = isTrue(keys->value(QStringLiteral("Hidden")));
    entry.noDisplay = isTrue(keys->value(QStringLiteral("NoDisplay")));
    entry.terminal = isTrue(keys->value(QStringLiteral("Terminal")));
    return entry;
}

std::optional<DesktopEntry> readDesktopEntry(const QString& path, const QString& locale)
{
    // Only a plain file: a pipe or a device under an entry's name would never end.
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // One byte more than is allowed tells a file that is too large without reading all of it.
    std::optional<DesktopEntry> entry = parseDesktopEntry(file.read(kMaxDesktopEntryBytes + 1), locale);
    if (entry)
        entry->file = path;
    return entry;
}

} // namespace platform
