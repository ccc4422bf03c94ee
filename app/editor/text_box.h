#pragma once

class QLineEdit;
class QWidget;

namespace editor {

// A single-line text box of the windows. Qt's line edit cuts its text at 32,767 characters unless
// told otherwise; these boxes keep every character they are given or typed into, as the texts
// they show have no length limit.
QLineEdit* NewTextBox(QWidget* parent);

} // namespace editor
