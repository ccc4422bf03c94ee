// Only what this file needs is included: the C library's own declarations of the functions defined
// here would clash with these, which pass what they are given on untouched.
#include "path_calls.h"

#include <cstdarg>

#include <dlfcn.h>

namespace viewport_files {
namespace {

thread_local PathCallCounts* counting = nullptr;

template <typename Function>
Function next(const char* name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

// A call about an open file (fstat as statx or fstatat with an empty path) names no path.
void count(int PathCallCounts::*kind, const char* path)
{
    if (counting && path && *path)
        ++(counting->*kind);
}

// open's third argument is there only when the flags create a file.
constexpr int kCreates = 0100 | 020200000; // O_CREAT, O_TMPFILE

int modeArgument(int flags, va_list arguments)
{
    return (flags & kCreates) ? va_arg(arguments, int) : 0;
}

} // namespace

PathCalls::PathCalls() : outer_(counting) { counting = &counts_; }

PathCalls::~PathCalls() { counting = outer_; }

} // namespace viewport_files

using viewport_files::PathCallCounts;
using viewport_files::count;
using viewport_files::modeArgument;
using viewport_files::next;

#define COUNTED(kind, result, name, parameters, arguments)                                                   \
    extern "C" result name parameters                                                                        \
    {                                                                                                        \
        static const auto forward = next<result(*) parameters>(#name);                                       \
        count(&PathCallCounts::kind, path);                                                                  \
        return forward arguments;                                                                            \
    }

COUNTED(queries, int, access, (const char* path, int mode), (path, mode))
COUNTED(queries, int, faccessat, (int at, const char* path, int mode, int flags), (at, path, mode, flags))
COUNTED(queries, int, stat, (const char* path, void* status), (path, status))
COUNTED(queries, int, stat64, (const char* path, void* status), (path, status))
COUNTED(queries, int, lstat, (const char* path, void* status), (path, status))
COUNTED(queries, int, lstat64, (const char* path, void* status), (path, status))
COUNTED(queries, int, fstatat, (int at, const char* path, void* status, int flags), (at, path, status, flags))
COUNTED(queries, int, fstatat64, (int at, const char* path, void* status, int flags), (at, path, status, flags))
COUNTED(queries, int, statx, (int at, const char* path, int flags, unsigned mask, void* status),
        (at, path, flags, mask, status))
COUNTED(listings, void*, opendir, (const char* path), (path))

#define COUNTED_OPEN(name, parameters, arguments, flags)                                                     \
    extern "C" int name parameters                                                                           \
    {                                                                                                        \
        static const auto forward = next<int(*) parameters>(#name);                                          \
        va_list rest;                                                                                        \
        va_start(rest, flags);                                                                               \
        const int mode = modeArgument(flags, rest);                                                          \
        va_end(rest);                                                                                        \
        count(&PathCallCounts::opens, path);                                                                 \
        return forward arguments;                                                                            \
    }

COUNTED_OPEN(open, (const char* path, int flags, ...), (path, flags, mode), flags)
COUNTED_OPEN(open64, (const char* path, int flags, ...), (path, flags, mode), flags)
COUNTED_OPEN(openat, (int at, const char* path, int flags, ...), (at, path, flags, mode), flags)
COUNTED_OPEN(openat64, (int at, const char* path, int flags, ...), (at, path, flags, mode), flags)
