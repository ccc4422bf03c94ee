#pragma once

#include "platform/gui/window_design.h"

// The library's windows are designed in twips for the program's small sans serif font.
namespace orbicam {

inline QRect twipsRect(int left, int top, int width, int height) { return platform::TwipsRect(left, top, width, height); }
inline QRect twipsRect(const QRect& twips) { return twipsRect(twips.x(), twips.y(), twips.width(), twips.height()); }

inline QFont canvasDesignFont() { return platform::DesignFont(); }

} // namespace orbicam
