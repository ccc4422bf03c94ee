#include "platform/gui/application_list.h"

#include <QDir>
#include <QDirIterator>
#include <QHash>
#include <QLocale>
#include <QMimeDatabase>
#include <QMimeType>
#include <QSet>

#include <algorithm>

#include "platform/gui/desktop_exec.h"

namespace platform {
namespace {

// Relative paths in these variables are not valid and are passed over.
QStringList dataFolders()
{
    QString home = qEnvironmentVariable("XDG_DATA_HOME");
    if (!QDir::isAbsolutePath(home))
        home = QDir::homePath() + QStringLiteral("/.local/share");
    QString dirs = qEnvironmentVariable("XDG_DATA_DIRS");
    if (dirs.isEmpty())
        dirs = QStringLiteral("/usr/local/share:/usr/share");
    QStringList folders{home};
    for (const QString& dir : dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        if (QDir::isAbsolutePath(dir))
            folders << dir;
    }
    return folders;
}

// The language the desktop shows its menus in (LC_ALL, then LC_MESSAGES, then LANG).
QString messagesLocale()
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(name);
        if (!value.isEmpty())
            return value;
    }
    return QString();
}

// An ID names an application only once a program for it is there to start.
bool canStart(const DesktopEntry& entry)
{
    if (entry.type != QLatin1String("Application") || entry.hidden || entry.noDisplay || entry.terminal ||
        entry.name.isEmpty())
        return false;
    if (!entry.tryExec.isEmpty() && findProgram(entry.tryExec).isEmpty())
        return false;
    // Any absolute path does to check the Exec's form and find its program.
    const std::optional<ProgramCall> call = execCall(entry, QStringLiteral("/"));
    return call && !findProgram(call->program).isEmpty();
}

bool byName(const DesktopEntry& a, const DesktopEntry& b)
{
    const int order = QString::localeAwareCompare(a.name, b.name);
    return order != 0 ? order < 0 : a.id < b.id;
}

} // namespace

QStringList applicationFolders()
{
    QStringList folders;
    for (const QString& data : dataFolders()) {
        const QString folder = QDir::cleanPath(data + QStringLiteral("/applications"));
        if (!folders.contains(folder))
            folders << folder;
    }
    return folders;
}

QList<DesktopEntry> installedApplications()
{
    const QString locale = messagesLocale();
    QSet<QString> claimed;
    QList<DesktopEntry> applications;
    int budget = kMaxApplicationFiles;
    for (const QString& folder : applicationFolders()) {
        // Directory links are not followed, so a link loop ends; entries are taken in name order,
        // so that of two files with one ID ("a-b.desktop", "a/b.desktop") the same one always wins.
        QStringList files;
        QDirIterator it(folder, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        while (budget > 0 && it.hasNext()) {
            files << it.next();
            --budget;
        }
        files.sort();
        const QDir root(folder);
        for (const QString& path : files) {
            const QString id = root.relativeFilePath(path).replace(QLatin1Char('/'), QLatin1Char('-'));
            if (claimed.contains(id))
                continue;
            claimed.insert(id);
            std::optional<DesktopEntry> entry = readDesktopEntry(path, locale);
            if (!entry || !canStart(*entry))
                continue;
            entry->id = id;
            applications << *entry;
        }
    }
    std::sort(applications.begin(), applications.end(), byName);
    return applications;
}

std::optional<DesktopEntry> findApplication(const QString& id)
{
    for (const DesktopEntry& entry : installedApplications()) {
        if (entry.id == id)
            return entry;
    }
    return std::nullopt;
}

ApplicationChoices applicationsFor(const QMimeType& type, const QList<DesktopEntry>& applications)
{
    // Each name the type goes by, with how far up its family it sits: 0 for the type itself. Type
    // names are compared without case.
    QHash<QString, int> closeness;
    const QMimeDatabase database;
    QStringList family{type.name()};
    family += type.allAncestors();
    for (int distance = 0; distance < family.size(); ++distance) {
        const QMimeType member = database.mimeTypeForName(family[distance]);
        QStringList names{family[distance]};
        names += member.aliases();
        for (const QString& name : names) {
            if (!closeness.contains(name.toLower()))
                closeness.insert(name.toLower(), distance);
        }
    }
    QList<QPair<int, DesktopEntry>> matching;
    ApplicationChoices choices;
    for (const DesktopEntry& entry : applications) {
        int best = -1;
        for (const QString& declared : entry.mimeTypes) {
            const auto found = closeness.constFind(declared.toLower());
            if (found != closeness.constEnd() && (best < 0 || *found < best))
                best = *found;
        }
        if (best >= 0)
            matching.append({best, entry});
        else
            choices.others << entry;
    }
    std::stable_sort(matching.begin(), matching.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& match : matching)
        choices.forType << match.second;
    return choices;
}

} // namespace platform
