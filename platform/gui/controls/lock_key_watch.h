#pragma once

// The keyboard's lock keys for the whole program. They are read when a lock key is pressed or
// released and when the program becomes active, and, where X11 can say, polled for what changes
// while another program has the keyboard. Every status bar that shows them listens to the one
// watch, so a poll is one request to the X server however many bars are open.

#include <functional>

#include "platform/gui/controls/lock_keys.h"

namespace platform {

using LockKeysListener = std::function<void(const LockKeys&)>;

// Tells listener the state at once and at every change, until the returned number is given to
// stopWatchingLockKeys. Needs a QApplication.
int watchLockKeys(LockKeysListener listener);
void stopWatchingLockKeys(int id);

} // namespace platform
