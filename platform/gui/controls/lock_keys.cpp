#include "platform/gui/controls/lock_keys.h"

#include <QGuiApplication>
#include <dlfcn.h>

// Xlib only for its types: the library itself is looked up at run time, so that the program runs
// (without indicators) where X11 is not present and links nothing beyond Qt.
#include <X11/XKBlib.h>

namespace platform {
namespace {

constexpr quint32 kLockBit = 1u << 1;  // LockMask
constexpr quint32 kNumLockBit = 1u << 4; // Mod2Mask, where every standard keymap puts Num Lock

struct XkbCalls {
    decltype(&XInternAtom) internAtom = nullptr;
    decltype(&XkbGetNamedIndicator) namedIndicator = nullptr;
    Atom caps = 0;
    Atom num = 0;
};

Display* x11Display()
{
#if QT_CONFIG(xcb)
    // qGuiApp would cast a plain QCoreApplication (a console host) to QGuiApplication.
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (auto* x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr)
        return x11->display();
#endif
    return nullptr;
}

const XkbCalls* xkbCalls(Display* display)
{
    static XkbCalls calls;
    static bool looked = false;
    if (!looked) {
        looked = true;
        // Qt's X11 integration has libX11 loaded already; this only finds it.
        void* lib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
        if (!lib)
            lib = dlopen("libX11.so.6", RTLD_NOW);
        if (lib) {
            calls.internAtom = reinterpret_cast<decltype(calls.internAtom)>(dlsym(lib, "XInternAtom"));
            calls.namedIndicator =
                reinterpret_cast<decltype(calls.namedIndicator)>(dlsym(lib, "XkbGetNamedIndicator"));
        }
        if (calls.internAtom && calls.namedIndicator) {
            calls.caps = calls.internAtom(display, "Caps Lock", False);
            calls.num = calls.internAtom(display, "Num Lock", False);
        }
    }
    return calls.namedIndicator && calls.caps && calls.num ? &calls : nullptr;
}

} // namespace

bool readLockKeysFromX11(LockKeys& out)
{
    Display* display = x11Display();
    if (!display)
        return false;
    const XkbCalls* calls = xkbCalls(display);
    if (!calls)
        return false;
    Bool caps = False;
    Bool num = False;
    if (!calls->namedIndicator(display, calls->caps, nullptr, &caps, nullptr, nullptr) ||
        !calls->namedIndicator(display, calls->num, nullptr, &num, nullptr, nullptr))
        return false;
    out.caps = caps;
    out.num = num;
    return true;
}

LockKeys lockKeysFromNativeModifiers(quint32 nativeModifiers)
{
    return {(nativeModifiers & kLockBit) != 0, (nativeModifiers & kNumLockBit) != 0};
}

} // namespace platform
