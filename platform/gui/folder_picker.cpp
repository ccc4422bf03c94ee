#include "platform/gui/folder_picker.h"

#include <QDir>

#include "platform/prompts.h"

namespace platform {

QString BrowseForFolder(QWidget* owner, const QString& startFolder, const QString& title)
{
    const QString chosen = prompts().pickFolder(owner, title, startFolder);
    if (chosen.isEmpty())
        return startFolder;
    QString folder = QDir::toNativeSeparators(chosen);
    // A root such as "/" already ends with its one separator.
    if (!folder.endsWith(QDir::separator()))
        folder += QDir::separator();
    return folder;
}

} // namespace platform
