#pragma once

class QWidget;

namespace platform {

enum class Centring {
    OnScreen, // on the screen the window is on
    OnOwner,  // on the window of its parent widget; on the screen when it has none
};

// Centres `window`, frame included, each time it opens; showings by the window system itself,
// such as a restore from minimised, leave it where it is.
//
// Call it once the window's flags and size limits are set, best before the window is filled: the frame is asked
// for then (frameExtents()), so that the window manager's answer is there when the window shows.
// Nothing waits for it: a showing it has not answered for yet takes the frame of a window of the
// same kind already framed, else that of the last window framed, and is centred afresh when the
// answer comes should it differ.
void CentreWhenShown(QWidget& window, Centring where);

} // namespace platform
