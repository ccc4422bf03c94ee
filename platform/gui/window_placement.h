#pragma once

#include <QMargins>
#include <map>
#include <optional>

class QWidget;

namespace platform {

class FrameExtents;

enum class Centring {
    OnScreen, // on the screen the window is on
    OnOwner,  // on the window of its parent widget; on the screen when it has none
};

// Places windows with the frames a frame source tells of, and keeps the frames told so far: a window
// shown before the window manager has answered for it takes a frame seen on another. The program's
// windows share one (ProgramPlacement()); a test hands its windows one over a source of its own.
class WindowPlacement {
public:
    explicit WindowPlacement(FrameExtents& frames) : frames_(frames) {}
    WindowPlacement(const WindowPlacement&) = delete;
    WindowPlacement& operator=(const WindowPlacement&) = delete;

    FrameExtents& frames() const { return frames_; }

    // Frames told before, for a window that shows before its own answer has come: the last one told
    // for a window of the same flags (they decide the decoration), else the last one told at all.
    void remember(const QWidget& window, const QMargins& frame);
    std::optional<QMargins> recall(const QWidget& window) const;

private:
    FrameExtents& frames_;
    std::map<int, QMargins> byKind_;
    std::optional<QMargins> last_;
};

// The program's: the window manager's frames (WindowManagerFrames()).
WindowPlacement& ProgramPlacement();

// Centres `window`, frame included, each time it opens; showings by the window system itself,
// such as a restore from minimised, leave it where it is.
//
// Call it once the window's flags and size limits are set, best before the window is filled: the
// frame is asked for then, so that the window manager's answer is there when the window shows.
// Nothing waits for it: a showing it has not answered for yet takes the frame of a window of the
// same kind already framed, else that of the last window framed, and is centred afresh when the
// answer comes should it differ.
void CentreWhenShown(QWidget& window, Centring where, WindowPlacement& placement = ProgramPlacement());

} // namespace platform
