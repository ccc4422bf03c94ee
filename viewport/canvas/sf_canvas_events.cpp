#include <QDrag>
#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>

#include "platform/gui/window_design.h"
#include "viewport/canvas/input_codes.h"
#include "viewport/canvas/sf_canvas.h"
#include "viewport/canvas/virtual_keys.h"

// The control's events, raised from its window's own events. Coordinates are in twips, the scale of
// the control's window; keys and buttons carry the codes hosts test (Shift 1, Ctrl 2, Alt 4).
namespace orbicam {

namespace {

qint16 buttonCode(Qt::MouseButtons buttons)
{
    qint16 code = 0;
    if (buttons & Qt::LeftButton)
        code |= kButtonLeft;
    if (buttons & Qt::RightButton)
        code |= kButtonRight;
    if (buttons & Qt::MiddleButton)
        code |= kButtonMiddle;
    return code;
}

// The drop effects of a drag: none 0, copy 1, move 2.
qint32 effectOf(Qt::DropAction action)
{
    switch (action) {
    case Qt::CopyAction: return 1;
    case Qt::MoveAction: return 2;
    default: return 0;
    }
}

qint32 effectsOf(Qt::DropActions actions)
{
    return (actions & Qt::CopyAction ? 1 : 0) | (actions & Qt::MoveAction ? 2 : 0);
}

Qt::DropAction actionOf(qint32 effect)
{
    if (effect & 2)
        return Qt::MoveAction;
    if (effect & 1)
        return Qt::CopyAction;
    return Qt::IgnoreAction;
}

Qt::DropActions actionsOf(qint32 effects)
{
    Qt::DropActions a;
    if (effects & 1)
        a |= Qt::CopyAction;
    if (effects & 2)
        a |= Qt::MoveAction;
    return a;
}

} // namespace

qint16 sfCanvas::shiftState(Qt::KeyboardModifiers modifiers) const
{
    qint16 shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= kShiftKey;
    if (modifiers & Qt::ControlModifier)
        shift |= kCtrlKey;
    if (modifiers & Qt::AltModifier)
        shift |= kAltKey;
    return shift;
}

float sfCanvas::toTwipsX(qreal x) const
{
    return float(platform::PixelsToTwips(x, logicalDpiX()));
}

float sfCanvas::toTwipsY(qreal y) const
{
    return float(platform::PixelsToTwips(y, logicalDpiY()));
}

void sfCanvas::mousePressEvent(QMouseEvent* event)
{
    const qint16 button = buttonCode(event->button());
    const qint16 shift = shiftState(event->modifiers());
    if (isAboutGesture(button, shift)) {
        About();
        return;
    }
    emit MouseDown(button, shift, toTwipsX(event->position().x()), toTwipsY(event->position().y()));
}

void sfCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    emit MouseUp(buttonCode(event->button()), shiftState(event->modifiers()), toTwipsX(event->position().x()),
                 toTwipsY(event->position().y()));
    // A click is the left or the right button released over the control; the release that ends a
    // double click raises no second one.
    const bool clickButton = event->button() == Qt::LeftButton || event->button() == Qt::RightButton;
    if (rect().contains(event->position().toPoint()) && clickButton && !doubleClicked_)
        emit Click();
    doubleClicked_ = false;
    // Full screen keeps the mouse: a release must not hand it back to another window.
    if (!isWindowed_)
        grabMouse();
}

void sfCanvas::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton) {
        doubleClicked_ = true;
        emit DblClick();
    }
    else
        mousePressEvent(event);
}

void sfCanvas::mouseMoveEvent(QMouseEvent* event)
{
    emit MouseMove(buttonCode(event->buttons()), shiftState(event->modifiers()), toTwipsX(event->position().x()),
                   toTwipsY(event->position().y()));
}

void sfCanvas::keyPressEvent(QKeyEvent* event)
{
    emit KeyDown(virtualKeyOf(event->key(), event->modifiers(), event->nativeScanCode()),
                 shiftState(event->modifiers()));
    for (const qint16 code : keyAsciiOf(event->key(), event->modifiers(), event->text()))
        emit KeyPress(code);
}

void sfCanvas::keyReleaseEvent(QKeyEvent* event)
{
    emit KeyUp(virtualKeyOf(event->key(), event->modifiers(), event->nativeScanCode()),
               shiftState(event->modifiers()));
}

// Drag and drop: with OLEDropMode manual (1) the host sees every drag over the control and decides
// the effect; the state is 0 on entering, 1 on leaving and 2 while over the control.
void sfCanvas::dragEnterEvent(QDragEnterEvent* event)
{
    qint32 effect = effectsOf(event->possibleActions());
    emit OLEDragOver(event->mimeData(), effect, buttonCode(event->buttons()), shiftState(event->modifiers()),
                     toTwipsX(event->position().x()), toTwipsY(event->position().y()), 0);
    event->setDropAction(actionOf(effect));
    event->accept();
}

void sfCanvas::dragMoveEvent(QDragMoveEvent* event)
{
    qint32 effect = effectsOf(event->possibleActions());
    emit OLEDragOver(event->mimeData(), effect, buttonCode(event->buttons()), shiftState(event->modifiers()),
                     toTwipsX(event->position().x()), toTwipsY(event->position().y()), 2);
    event->setDropAction(actionOf(effect));
    event->accept();
}

void sfCanvas::dragLeaveEvent(QDragLeaveEvent*)
{
    const QPointF at = mapFromGlobal(QCursor::pos());
    emit OLEDragOver(nullptr, 0, 0, 0, toTwipsX(at.x()), toTwipsY(at.y()), 1);
}

void sfCanvas::dropEvent(QDropEvent* event)
{
    emit OLEDragDrop(event->mimeData(), effectOf(event->proposedAction()), buttonCode(event->buttons()),
                     shiftState(event->modifiers()), toTwipsX(event->position().x()), toTwipsY(event->position().y()));
    event->acceptProposedAction();
}

qint32 sfCanvas::OLEDrag()
{
    auto* data = new QMimeData;
    qint32 allowed = 1 | 2;
    emit OLEStartDrag(data, allowed);
    if (allowed == 0) {
        delete data;
        emit OLECompleteDrag(0);
        return 0;
    }
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    connect(drag, &QDrag::actionChanged, this,
            [this](Qt::DropAction action) { emit OLEGiveFeedback(effectOf(action), true); });
    const qint32 effect = effectOf(drag->exec(actionsOf(allowed)));
    emit OLECompleteDrag(effect);
    return effect;
}

void sfCanvas::OLEDropMode(qint16 mode)
{
    oleDropMode_ = mode;
    setAcceptDrops(mode == 1);
}

} // namespace orbicam
