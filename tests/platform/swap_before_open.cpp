/*
 * Keeps one armed path and callback under a mutex. The open() defined here takes the callback and
 * clears the path when the path matches, so the callback runs at most once before the real open()
 * found by RTLD_NEXT.
 */
#include "swap_before_open.h"

#include <cstdarg>
#include <mutex>
#include <utility>

#include <dlfcn.h>
#include <fcntl.h>

namespace {

std::mutex armed;
QByteArray armedPath;
std::function<void()> armedSwap;

} // namespace

// An empty path disarms, because open() never matches an empty armedPath.
void SwapBeforeOpen(const QByteArray& path, std::function<void()> swap)
{
    const std::lock_guard<std::mutex> lock(armed);
    armedPath = path;
    armedSwap = std::move(swap);
}

extern "C" __attribute__((visibility("default"))) int open(const char* path, int flags, ...)
{
    mode_t mode = 0;
    // The mode argument exists only with O_CREAT or O_TMPFILE; O_TMPFILE is compared as a whole
    // mask because it spans more than one bit.
    if ((flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list arguments;
        va_start(arguments, flags);
        mode = va_arg(arguments, mode_t);
        va_end(arguments);
    }
    std::function<void()> swap;
    {
        const std::lock_guard<std::mutex> lock(armed);
        if (!armedPath.isEmpty() && armedPath == path) {
            swap = std::move(armedSwap);
            armedPath.clear();
        }
    }
    // The callback runs after the lock is released, with the path already cleared, so any open()
    // it makes neither deadlocks nor runs it again.
    if (swap)
        swap();
    using Open = int (*)(const char*, int, ...);
    static const auto next = reinterpret_cast<Open>(::dlsym(RTLD_NEXT, "open"));
    return next(path, flags, mode);
}
