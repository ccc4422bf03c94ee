#include "platform/case_blind_path.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

QString caseBlindPath(const QString& path)
{
    return CaseBlindFolders().path(path);
}

const QHash<QString, QString>& CaseBlindFolders::entries(const QString& folder)
{
    const auto listed = listings_.constFind(folder);
    if (listed != listings_.constEnd())
        return *listed;
    QHash<QString, QString> byFoldedName;
    const QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        const QString folded = name.toCaseFolded();
        if (!byFoldedName.contains(folded))
            byFoldedName.insert(folded, name);
    }
    return *listings_.insert(folder, byFoldedName);
}

QString CaseBlindFolders::path(const QString& path)
{
    if (path.isEmpty() || QFileInfo::exists(path))
        return path;
    const QString clean = QDir::cleanPath(path);
    const QStringList parts = clean.split(QLatin1Char('/'));
    QString resolved = clean.startsWith(QLatin1Char('/')) ? QStringLiteral("/") : QString();
    bool matching = true;
    for (const QString& part : parts) {
        if (part.isEmpty())
            continue;
        const QString folder = resolved.isEmpty() ? QStringLiteral(".") : resolved;
        QString name = part;
        if (matching && !QFileInfo::exists(QDir(folder).filePath(part))) {
            const QHash<QString, QString>& listing = entries(folder);
            const auto entry = listing.constFind(part.toCaseFolded());
            matching = entry != listing.constEnd();
            if (matching)
                name = *entry;
        }
        if (!resolved.isEmpty() && !resolved.endsWith(QLatin1Char('/')))
            resolved += QLatin1Char('/');
        resolved += name;
    }
    return resolved;
}

} // namespace platform
