/*
 * One X-macro list, D3D_GL_CACHED_ENTRY_POINTS, drives both the pointer table and its loader. Each
 * row becomes a field here and a lookup in LoadGlEntryPoints, so adding a row is all it takes to
 * make a new call available through the table. Every row is declared as returning void, so only
 * functions without a result fit the list.
 */
#pragma once

// The GL entry points the state cache calls, one pointer each, loaded from the context. Calling
// through a table lets a test count the calls the cache makes without a context.

#include <qopengl.h>

// Only a reference to the context is needed here, so a forward declaration keeps Qt's context
// header out of this header.
class QOpenGLContext;

namespace d3d {

// One row per entry point: its name without "gl" and its parameter types.
#define D3D_GL_CACHED_ENTRY_POINTS(X)                                                                          \
    X(Enable, (GLenum))                                                                                        \
    X(Disable, (GLenum))                                                                                       \
    X(EnableClientState, (GLenum))                                                                             \
    X(DisableClientState, (GLenum))                                                                            \
    X(BlendFunc, (GLenum, GLenum))                                                                             \
    X(AlphaFunc, (GLenum, GLfloat))                                                                            \
    X(ShadeModel, (GLenum))                                                                                    \
    X(FrontFace, (GLenum))                                                                                     \
    X(MatrixMode, (GLenum))                                                                                    \
    X(LoadMatrixf, (const GLfloat*))                                                                           \
    X(Viewport, (GLint, GLint, GLsizei, GLsizei))                                                              \
    X(DepthRange, (GLdouble, GLdouble))                                                                        \
    X(Scissor, (GLint, GLint, GLsizei, GLsizei))                                                               \
    X(LightModelfv, (GLenum, const GLfloat*))                                                                  \
    X(LightModeli, (GLenum, GLint))                                                                            \
    X(Materialfv, (GLenum, GLenum, const GLfloat*))                                                            \
    X(Materialf, (GLenum, GLenum, GLfloat))                                                                    \
    X(Lightfv, (GLenum, GLenum, const GLfloat*))                                                               \
    X(Fogi, (GLenum, GLint))                                                                                   \
    X(Fogf, (GLenum, GLfloat))                                                                                 \
    X(Fogfv, (GLenum, const GLfloat*))                                                                         \
    X(TexEnvi, (GLenum, GLenum, GLint))                                                                        \
    X(BindTexture, (GLenum, GLuint))                                                                           \
    X(TexParameteri, (GLenum, GLenum, GLint))                                                                  \
    X(TexParameterf, (GLenum, GLenum, GLfloat))                                                                \
    X(BindBuffer, (GLenum, GLuint))                                                                            \
    X(Color4f, (GLfloat, GLfloat, GLfloat, GLfloat))

// A default-constructed table holds only null pointers; LoadGlEntryPoints fills it completely or
// not at all.
struct GlEntryPoints {
// Each row expands to a null-initialised pointer with GL's calling convention: X(BlendFunc,
// (GLenum, GLenum)) gives void (QOPENGLF_APIENTRYP BlendFunc)(GLenum, GLenum) = nullptr, which the
// state cache calls as gl_->BlendFunc(source, destination).
#define D3D_GL_ENTRY_POINTER(name, parameters) void(QOPENGLF_APIENTRYP name) parameters = nullptr;
    // The parameter list is passed in parentheses as one macro argument, so the commas inside it
    // do not split the row.
    D3D_GL_CACHED_ENTRY_POINTS(D3D_GL_ENTRY_POINTER)
#undef D3D_GL_ENTRY_POINTER
};

// Fills every entry from the current context; false when one is missing.
bool LoadGlEntryPoints(QOpenGLContext& context, GlEntryPoints* entryPoints);

} // namespace d3d
