#pragma once

#include <QtGlobal>

namespace platform {

struct LockKeys {
    bool caps = false;
    bool num = false;
};

// Reads the keyboard's Caps Lock and Num Lock indicators from the X server the application is
// connected to. Returns false (and leaves `out` alone) when not running on X11 or the server
// cannot say.
bool readLockKeysFromX11(LockKeys& out);

// The lock state carried by a key event's native modifiers: X11 and XKB put Caps Lock in the Lock
// bit and Num Lock in Mod2.
LockKeys lockKeysFromNativeModifiers(quint32 nativeModifiers);

} // namespace platform
