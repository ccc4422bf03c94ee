#pragma once

// An OpenGL context of the device's own (compatibility profile, fixed function) on an offscreen
// surface, and what it offers.

#include "platform/d3d/gl_entry_points.h"

#include <memory>

class QOpenGLContext;
class QOffscreenSurface;
class QOpenGLFunctions_2_1;
class QOpenGLExtraFunctions;

namespace d3d {

struct GlFeatures {
    bool anisotropy = false;
    float maxAnisotropy = 1.0f;
    int maxSamples = 0;
    bool nonPowerOfTwo = false;
    bool clipControl = false;
    int maxTextureSize = 0;
    bool s3tc = false; // DXT1 textures (GL_EXT_texture_compression_s3tc)
};

class GlContext {
public:
    GlContext();
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    // False when no usable context can be made (no display, no GL 2.1 with framebuffer objects).
    bool create();
    // Makes the context current if it is not; true when it was switched to (callers rebind what
    // belongs to the context's default state).
    bool makeCurrent();
    bool isValid() const { return f_ != nullptr; }

    QOpenGLFunctions_2_1* f() const { return f_; }
    QOpenGLExtraFunctions* x() const { return x_; }
    // The entry points the state cache calls through.
    const GlEntryPoints& entryPoints() const { return entryPoints_; }
    const GlFeatures& features() const { return features_; }
    // glClipControl, when the context has it.
    void (*clipControl)(unsigned origin, unsigned depth) = nullptr;

private:
    std::unique_ptr<QOffscreenSurface> surface_;
    std::unique_ptr<QOpenGLContext> context_;
    QOpenGLFunctions_2_1* f_ = nullptr;
    QOpenGLExtraFunctions* x_ = nullptr;
    GlEntryPoints entryPoints_;
    GlFeatures features_;
};

} // namespace d3d
