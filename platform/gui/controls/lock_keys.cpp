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
    decltype(&XkbGetIndicatorState) indicatorState = nullptr;
    // The bits of the Caps Lock and Num Lock indicators in the keyboard's indicator state.
    unsigned int capsBit = 0;
    unsigned int numBit = 0;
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

// The indicators are found by name once; afterwards one request reads them both.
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
        if (!lib)
            return nullptr;
        const auto internAtom = reinterpret_cast<decltype(&XInternAtom)>(dlsym(lib, "XInternAtom"));
        const auto namedIndicator =
            reinterpret_cast<decltype(&XkbGetNamedIndicator)>(dlsym(lib, "XkbGetNamedIndicator"));
        const auto indicatorState =
            reinterpret_cast<decltype(&XkbGetIndicatorState)>(dlsym(lib, "XkbGetIndicatorState"));
        if (!internAtom || !namedIndicator || !indicatorState)
            return nullptr;
        const auto bitOf = [&](const char* name, unsigned int& bit) {
            int index = -1;
            const Atom atom = internAtom(display, name, False);
            if (!atom || !namedIndicator(display, atom, &index, nullptr, nullptr, nullptr) || index < 0 ||
                index >= XkbNumIndicators)
                return false;
            bit = 1u << index;
            return true;
        };
        if (bitOf("Caps Lock", calls.capsBit) && bitOf("Num Lock", calls.numBit))
            calls.indicatorState = indicatorState;
    }
    return calls.indicatorState ? &calls : nullptr;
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
    unsigned int state = 0;
    if (calls->indicatorState(display, XkbUseCoreKbd, &state) != Success)
        return false;
    out.caps = (state & calls->capsBit) != 0;
    out.num = (state & calls->numBit) != 0;
    return true;
}

LockKeys lockKeysFromNativeModifiers(quint32 nativeModifiers)
{
    return {(nativeModifiers & kLockBit) != 0, (nativeModifiers & kNumLockBit) != 0};
}

} // namespace platform
