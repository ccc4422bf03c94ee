#pragma once

#include <QMargins>
#include <optional>

class QWidget;

namespace converter {

// The frame (title bar and borders) the window manager will put around `window`, a top-level
// window that has not been shown yet, as the window manager estimates it when asked; nothing
// where no window manager answers (no X11, no window manager, or one that cannot estimate).
std::optional<QMargins> EstimatedFrame(QWidget& window);

} // namespace converter
