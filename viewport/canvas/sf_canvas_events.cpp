#include <QKeyEvent>
#include <QMouseEvent>

#include "platform/gui/window_design.h"
#include "viewport/canvas/input_codes.h"
#include "viewport/canvas/sf_canvas.h"
#include "viewport/canvas/virtual_keys.h"

// The control's events, raised from its window's own events. Coordinates are in twips, the scale of
// the control's window; keys and buttons carry the codes hosts test (Shift 1, Ctrl 2, Alt 4).
namespace orbicam {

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

// Positions count from the client area's corner, inside the border.
float sfCanvas::toTwipsX(qreal x) const
{
    return float(platform::PixelsToTwips(x - client_->x(), logicalDpiX()));
}

float sfCanvas::toTwipsY(qreal y) const
{
    return float(platform::PixelsToTwips(y - client_->y(), logicalDpiY()));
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
    // Full screen keeps the mouse: a release must not hand it back to another window. Only a
    // full-screen device covers the display; on a desktop a grab would take the pointer from every
    // other program, so a control that is windowed or not started yet leaves the mouse alone.
    if (!isWindowed_ && device_)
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

} // namespace orbicam
