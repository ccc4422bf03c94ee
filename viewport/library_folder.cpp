#include "viewport/library_folder.h"

#include <QDir>
#include <QFileInfo>

#include "platform/component/server_module.h"

namespace orbicam {

namespace {
// Any address inside this library names its file.
void libraryAnchor() {}
} // namespace

QString libraryFolder()
{
    static const QString folder = QDir::toNativeSeparators(
        QFileInfo(platform::component::libraryPathOf(reinterpret_cast<const void*>(&libraryAnchor))).absolutePath());
    return folder;
}

QString libraryFile(const QString& name)
{
    return libraryFolder() + QDir::separator() + name;
}

} // namespace orbicam
