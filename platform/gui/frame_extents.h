#pragma once

#include <QMargins>
#include <functional>
#include <map>
#include <optional>

class QObject;
class QWidget;

namespace platform {

// What the window manager says about the frame (title bar and borders) it puts around a top-level
// window. Asking and hearing are apart, so nothing ever waits for the window manager: a window asks
// when it is built and reads the answer when it is shown. The platform is a shared library, so the
// program, its libraries and their tests see one installed source.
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

    // Frames announced before, for a window that shows before its own answer has come: the last
    // one announced for a window of the same flags (they decide the decoration), else the last
    // one announced at all.
    void remember(const QWidget& window, const QMargins& frame);
    std::optional<QMargins> recall(const QWidget& window) const;

private:
    std::map<int, QMargins> byKind_;
    std::optional<QMargins> last_;
};

// The source in force: the X11 window manager's (_NET_REQUEST_FRAME_EXTENTS and
// _NET_FRAME_EXTENTS) unless another is installed; on other window systems it never answers.
FrameExtents& frameExtents();
// Installs a replacement (not owned) and returns the one it replaces; nullptr goes back to the
// window manager's.
FrameExtents* setFrameExtents(FrameExtents* replacement);

} // namespace platform
