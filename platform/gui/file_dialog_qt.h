#pragma once

#include "platform/file_dialog.h"

class QWidget;

namespace platform {
// The Qt dialogs behind the default prompts.
bool runQtFileDialog(QWidget* owner, FileDialogRecord& record, bool save);
QString runQtFolderDialog(QWidget* owner, const QString& title, const QString& startFolder);
} // namespace platform
