#include "platform/gui/controls/drop_down_button.h"

#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionToolButton>

namespace platform {

DropDownButton::DropDownButton(QWidget* parent) : QToolButton(parent)
{
    // The split look of a menu button; without a menu attached Qt opens nothing itself.
    setPopupMode(QToolButton::MenuButtonPopup);
}

bool DropDownButton::onArrow(const QPoint& pos) const
{
    QStyleOptionToolButton option;
    initStyleOption(&option);
    const QRect arrow = style()->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButtonMenu, this);
    return arrow.contains(pos);
}

void DropDownButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && onArrow(event->position().toPoint())) {
        event->accept();
        emit arrowPressed();
        return;
    }
    QToolButton::mousePressEvent(event);
}

} // namespace platform
