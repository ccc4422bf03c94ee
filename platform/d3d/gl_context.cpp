/*
 * Builds the device's GL context in a fixed order. create() makes an offscreen surface and a GL
 * 2.1 compatibility context, and makes that context current. It then loads the 2.1 function table,
 * the extra functions and the state cache's entry points, and reads limits and extensions into
 * features_. f_ serves as the validity flag: every failing step leaves it or sets it null, so
 * isValid() is false after any failure while the surface and context objects stay allocated until
 * destruction.
 */
#include "platform/d3d/gl_context.h"

#include "platform/d3d/gui_application.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFunctions_2_1>
#include <QOpenGLVersionFunctionsFactory>
#include <QSurfaceFormat>

namespace d3d {

GlContext::GlContext() = default;

GlContext::~GlContext()
{
    if (context_) {
        // Leave no other context current behind: make ours current only to let it go cleanly.
        QOpenGLContext* previous = QOpenGLContext::currentContext();
        if (previous == context_.get())
            context_->doneCurrent();
    }
    // The context is released before the surface it was made current on.
    context_.reset();
    surface_.reset();
}

bool GlContext::create()
{
    if (!GuiApplication())
        return false;
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setVersion(2, 1);
    format.setDepthBufferSize(0);
    format.setStencilBufferSize(0);
    surface_ = std::make_unique<QOffscreenSurface>();
    surface_->setFormat(format);
    surface_->create();
    context_ = std::make_unique<QOpenGLContext>();
    context_->setFormat(format);
    if (!surface_->isValid() || !context_->create() || !context_->makeCurrent(surface_.get()))
        return false;
    f_ = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_2_1>(context_.get());
    // Clearing f_ here keeps isValid() false when the 2.1 functions cannot be resolved.
    if (!f_ || !f_->initializeOpenGLFunctions()) {
        f_ = nullptr;
        return false;
    }
    x_ = context_->extraFunctions();
    // Framebuffer objects come from the ARB extension or from core GL 3.0 and later; without them,
    // or with any state-cache entry point missing, creation fails.
    const bool fbo = context_->hasExtension("GL_ARB_framebuffer_object") ||
                     context_->format().version() >= qMakePair(3, 0);
    if (!fbo || !LoadGlEntryPoints(*context_, &entryPoints_)) {
        f_ = nullptr;
        return false;
    }
    features_.anisotropy = context_->hasExtension("GL_EXT_texture_filter_anisotropic") ||
                           context_->hasExtension("GL_ARB_texture_filter_anisotropic");
    // Without the extension, maxAnisotropy keeps its default of 1.
    if (features_.anisotropy)
        f_->glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &features_.maxAnisotropy);
    f_->glGetIntegerv(GL_MAX_SAMPLES, &features_.maxSamples);
    f_->glGetIntegerv(GL_MAX_TEXTURE_SIZE, &features_.maxTextureSize);
    features_.s3tc = context_->hasExtension("GL_EXT_texture_compression_s3tc");
    features_.nonPowerOfTwo = context_->hasExtension("GL_ARB_texture_non_power_of_two") ||
                              context_->format().version() >= qMakePair(2, 0);
    // The pointer is looked up only when the extension or core 4.5 promises it;
    // features_.clipControl then records whether the lookup returned one.
    if (context_->hasExtension("GL_ARB_clip_control") || context_->format().version() >= qMakePair(4, 5))
        clipControl = reinterpret_cast<void (*)(unsigned, unsigned)>(context_->getProcAddress("glClipControl"));
    features_.clipControl = clipControl != nullptr;
    return true;
}

bool GlContext::makeCurrent()
{
    // Already current: nothing is switched, so the caller has nothing to rebind.
    if (QOpenGLContext::currentContext() == context_.get())
        return false;
    context_->makeCurrent(surface_.get());
    return true;
}

} // namespace d3d
