#pragma once

#include <QtGlobal>

#include "platform/component/server_module.h"

// The four exported entry points of a component library, over its ServerModule. Use once, at
// namespace scope, in one source file of the library:
//     PLATFORM_COMPONENT_ENTRY_POINTS(mylib::module())
// A local anchor names the library for registration, so that two component libraries in one
// process never report each other's path.
#define PLATFORM_COMPONENT_ENTRY_POINTS(moduleExpression)                                           \
    static void platformComponentLibraryAnchor() {}                                                \
    extern "C" __attribute__((visibility("default"))) qint32 DllGetClassObject(                    \
        const QUuid* clsid, const QUuid* iid, void** out)                                          \
    {                                                                                              \
        if (!clsid || !iid)                                                                        \
            return ::platform::component::kPointer;                                                \
        return (moduleExpression).GetClassObject(*clsid, *iid, out);                               \
    }                                                                                              \
    extern "C" __attribute__((visibility("default"))) qint32 DllCanUnloadNow()                     \
    {                                                                                              \
        return (moduleExpression).CanUnloadNow();                                                  \
    }                                                                                              \
    extern "C" __attribute__((visibility("default"))) qint32 DllRegisterServer()                   \
    {                                                                                              \
        return (moduleExpression).RegisterServer(::platform::component::libraryPathOf(             \
            reinterpret_cast<const void*>(&platformComponentLibraryAnchor)));                      \
    }                                                                                              \
    extern "C" __attribute__((visibility("default"))) qint32 DllUnregisterServer()                 \
    {                                                                                              \
        return (moduleExpression).UnregisterServer();                                              \
    }

namespace platform::component {
// Signatures of the entry points, for callers that find them with dlsym.
using GetClassObjectFn = qint32 (*)(const QUuid*, const QUuid*, void**);
using CanUnloadNowFn = qint32 (*)();
using RegisterServerFn = qint32 (*)();
} // namespace platform::component
