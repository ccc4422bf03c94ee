/*
 * Resolves every listed entry point as "gl" plus its row name (Enable becomes glEnable) into a
 * local table, and copies it out only when all resolved, so a failure leaves *entryPoints as it
 * was.
 */
#include "platform/d3d/gl_entry_points.h"

#include <QOpenGLContext>

namespace d3d {

bool LoadGlEntryPoints(QOpenGLContext& context, GlEntryPoints* entryPoints)
{
    GlEntryPoints loaded;
    bool complete = true;
#define D3D_GL_LOAD_ENTRY_POINT(name, parameters)                                                              \
    loaded.name = reinterpret_cast<decltype(loaded.name)>(context.getProcAddress("gl" #name));                 \
    complete = complete && loaded.name != nullptr;
    D3D_GL_CACHED_ENTRY_POINTS(D3D_GL_LOAD_ENTRY_POINT)
#undef D3D_GL_LOAD_ENTRY_POINT
    if (complete)
        *entryPoints = loaded;
    return complete;
}

} // namespace d3d
