#pragma once

#include <QMargins>
#include <functional>
#include <optional>

class QWidget;

namespace converter {

// The frame a window will get from the window manager once it is shown, or nothing if unknown.
using FrameEstimate = std::function<std::optional<QMargins>(QWidget&)>;

// Moves a window so that it stands, frame included, centred on the window that owns it (its
// parent widget's window); a window without an owner stays where it is. A window shown before
// has its frame; for its first showing the frame comes from `estimate`.
void CentreOnOwner(QWidget& window, const FrameEstimate& estimate);
void CentreOnOwner(QWidget& window);

} // namespace converter
