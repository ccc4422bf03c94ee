#pragma once

#include <QMargins>
#include <functional>
#include <optional>

class QObject;
class QWidget;

namespace platform {

// What the window manager says about the frame (title bar and borders) it puts around a top-level
// window. Asking and hearing are apart, so nothing ever waits for the window manager: a window asks
// when it is built and reads the answer when it is shown.
class FrameExtents {
public:
    virtual ~FrameExtents() = default;
    // Asks for the frame `window` will get, creating its native window; returns at once.
    virtual void request(QWidget& window) = 0;
    // The frame announced for `window` so far: one question to the display server, no waiting.
    // Nothing before an answer, for a window without a native one, or where no window manager
    // announces frames.
    virtual std::optional<QMargins> announced(const QWidget& window) = 0;
    // Runs `then` on the GUI thread the next time a frame is announced for `window`, unless
    // `context` is gone by then.
    virtual void whenAnnounced(const QWidget& window, QObject* context, std::function<void()> then) = 0;
};

// The X11 window manager's (_NET_REQUEST_FRAME_EXTENTS and _NET_FRAME_EXTENTS) over the program's
// display connection, one for the program; on other window systems it never answers.
FrameExtents& WindowManagerFrames();

} // namespace platform
