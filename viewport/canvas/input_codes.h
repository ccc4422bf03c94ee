#pragma once

#include <Qt>
#include <QtGlobal>

// The codes the control's mouse and key events report, and the hidden About gesture.
namespace orbicam {

enum MouseButtonCode : qint16 { kButtonLeft = 1, kButtonRight = 2, kButtonMiddle = 4 };
enum ShiftCode : qint16 { kShiftKey = 1, kCtrlKey = 2, kAltKey = 4 };

// The Button code of the mouse buttons held or pressed.
inline qint16 buttonCode(Qt::MouseButtons buttons)
{
    return qint16((buttons & Qt::LeftButton ? kButtonLeft : 0) | (buttons & Qt::RightButton ? kButtonRight : 0)
                  | (buttons & Qt::MiddleButton ? kButtonMiddle : 0));
}

// Whether a press of `button` with `shift` is the hidden gesture that shows the About window:
// the right button with Ctrl and Alt and nothing else.
inline bool isAboutGesture(qint16 button, qint16 shift)
{
    return button == kButtonRight && shift == (kCtrlKey | kAltKey);
}

} // namespace orbicam
