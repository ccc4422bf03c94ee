#pragma once

#include "platform/d3d/d3d8_types.h"

namespace d3d {

// The mode of the screen the program runs on (the primary screen, in device pixels); without a
// screen, a common one: 1024 × 768, 60 Hz, X8R8G8B8.
D3DDISPLAYMODE ScreenMode();

} // namespace d3d
