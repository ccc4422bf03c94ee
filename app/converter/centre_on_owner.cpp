#include "app/converter/centre_on_owner.h"

#include <QWidget>

namespace converter {

void CentreOnOwner(QWidget& window)
{
    const QWidget* owner = window.parentWidget();
    if (!owner)
        return;
    QRect placed = window.frameGeometry();
    placed.moveCenter(owner->window()->frameGeometry().center());
    window.move(placed.topLeft());
}

} // namespace converter
