#pragma once

// GIO, the desktop's application library. One of its structures has a member named "signals",
// which Qt defines as a keyword; it is lifted for GIO's headers alone.
#pragma push_macro("signals")
#undef signals
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>
#pragma pop_macro("signals")
