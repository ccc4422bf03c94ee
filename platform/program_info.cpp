#include "platform/program_info.h"

#include <QCoreApplication>
#include <QDir>

namespace platform {
namespace {
QString& folderOverride()
{
    static QString folder;
    return folder;
}
} // namespace

QString ProgramDescription() { return QStringLiteral("Plinthwork for Tarnwick"); }

ProgramVersion ProgramFileVersion()
{
    return ProgramVersion{PLINTHWORK_VERSION_MAJOR, PLINTHWORK_VERSION_MINOR, PLINTHWORK_VERSION_PATCH,
                          PLINTHWORK_VERSION_TWEAK};
}

QString VersionText(const ProgramVersion& version)
{
    QString text = QString::number(version.major) + QLatin1Char('.') +
                   QStringLiteral("%1").arg(version.minor, 2, 10, QLatin1Char('0'));
    if (version.revision == 0)
        text += QStringLiteral(" Alpha");
    else if (version.revision == 1)
        text += QStringLiteral(" Beta");
    return text;
}

QString ProgramFolder()
{
    QString folder = folderOverride();
    if (folder.isEmpty())
        folder = QCoreApplication::applicationDirPath();
    folder = QDir::toNativeSeparators(folder);
    if (!folder.endsWith(QDir::separator()))
        folder += QDir::separator();
    return folder;
}

void setProgramFolder(const QString& folder) { folderOverride() = folder; }

QString ProgramName() { return QStringLiteral("plinthwork"); }

} // namespace platform
