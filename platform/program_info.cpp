/*
 * Gives the program's fixed name and description, its build version, and the folder of its
 * executable, and formats a version for captions.
 */
#include "platform/program_info.h"

#include <QCoreApplication>
#include <QDir>

namespace platform {

QString ProgramDescription() { return QStringLiteral("Plinthwork for Tarnwick"); }

ProgramVersion ProgramFileVersion()
{
    return ProgramVersion{PLINTHWORK_VERSION_MAJOR, PLINTHWORK_VERSION_MINOR, PLINTHWORK_VERSION_PATCH,
                          PLINTHWORK_VERSION_TWEAK};
}

QString VersionText(const ProgramVersion& version)
{
    // The minor number is padded with zeros to two digits, so 8 becomes "08" while 123 stays
    // "123".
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
    QString folder = QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
    // A folder that already ends in a separator, such as a root, does not get a second one.
    if (!folder.endsWith(QDir::separator()))
        folder += QDir::separator();
    return folder;
}

QString ProgramName() { return QStringLiteral("plinthwork"); }

} // namespace platform
