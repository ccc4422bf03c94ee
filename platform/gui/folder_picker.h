#pragma once

#include <QString>

class QWidget;

namespace platform {

// Asks for a folder, opening at `startFolder`. Returns the chosen folder ending with the native
// separator, or `startFolder` exactly as given when the user cancels.
QString BrowseForFolder(QWidget* owner, const QString& startFolder, const QString& title);

} // namespace platform
