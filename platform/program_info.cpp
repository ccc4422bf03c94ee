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

ProgramVersion ProgramFileVersion() { return ProgramVersion{0, 8, 0, 0}; }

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
