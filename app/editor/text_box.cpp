#include "app/editor/text_box.h"

#include <QLineEdit>
#include <limits>

namespace editor {

QLineEdit* NewTextBox(QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setMaxLength(std::numeric_limits<int>::max());
    return box;
}

} // namespace editor
