#include "platform/d3d/gl_state_cache.h"

#include <QOpenGLExtraFunctions>
#include <QOpenGLFunctions_2_1>

namespace d3d {

void GlStateCache::invalidate()
{
    QOpenGLFunctions_2_1* f = f_;
    *this = GlStateCache(f);
}

void GlStateCache::enable(GLenum cap, bool on)
{
    const auto it = enabled_.find(cap);
    if (it != enabled_.end() && it->second == on)
        return;
    enabled_[cap] = on;
    if (on)
        f_->glEnable(cap);
    else
        f_->glDisable(cap);
}

void GlStateCache::blendFunc(GLenum source, GLenum destination)
{
    if (changed(blend_, std::array<GLenum, 2>{source, destination}))
        f_->glBlendFunc(source, destination);
}

void GlStateCache::alphaFunc(GLenum func, float reference)
{
    if (changed(alpha_, std::array<float, 2>{static_cast<float>(func), reference}))
        f_->glAlphaFunc(func, reference);
}

void GlStateCache::shadeModel(GLenum mode)
{
    if (changed(shade_, mode))
        f_->glShadeModel(mode);
}

void GlStateCache::frontFace(GLenum mode)
{
    if (changed(frontFace_, mode))
        f_->glFrontFace(mode);
}

void GlStateCache::modelView(const float m[16])
{
    std::array<float, 16> a;
    std::memcpy(a.data(), m, sizeof(float) * 16);
    if (changed(modelView_, a)) {
        f_->glMatrixMode(GL_MODELVIEW);
        f_->glLoadMatrixf(m);
    }
}

void GlStateCache::projection(const float m[16])
{
    std::array<float, 16> a;
    std::memcpy(a.data(), m, sizeof(float) * 16);
    if (changed(projection_, a)) {
        f_->glMatrixMode(GL_PROJECTION);
        f_->glLoadMatrixf(m);
    }
}

void GlStateCache::viewport(int x, int y, int width, int height)
{
    if (changed(viewport_, std::array<int, 4>{x, y, width, height}))
        f_->glViewport(x, y, width, height);
}

void GlStateCache::depthRange(float nearZ, float farZ)
{
    if (changed(depthRange_, std::array<float, 2>{nearZ, farZ}))
        f_->glDepthRange(nearZ, farZ);
}

void GlStateCache::scissor(int x, int y, int width, int height)
{
    if (changed(scissor_, std::array<int, 4>{x, y, width, height}))
        f_->glScissor(x, y, width, height);
}

void GlStateCache::lightModelAmbient(const gl::Rgba& ambient)
{
    if (changed(ambient_, ambient))
        f_->glLightModelfv(GL_LIGHT_MODEL_AMBIENT, &ambient.r);
}

void GlStateCache::localViewer(bool on)
{
    if (changed(localViewer_, on ? 1 : 0))
        f_->glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, on ? GL_TRUE : GL_FALSE);
}

void GlStateCache::material(const GlMaterial& m)
{
    if (!changed(material_, m))
        return;
    f_->glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, m.ambient);
    f_->glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, m.diffuse);
    f_->glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, m.specular);
    f_->glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, m.emission);
    f_->glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, m.shininess);
}

void GlStateCache::light(int index, const GlLight& l)
{
    if (!changed(lights_[index], l))
        return;
    const GLenum light = GL_LIGHT0 + static_cast<GLenum>(index);
    f_->glLightfv(light, GL_AMBIENT, l.ambient);
    f_->glLightfv(light, GL_DIFFUSE, l.diffuse);
    f_->glLightfv(light, GL_SPECULAR, l.specular);
    // GL takes the position through the current model-view matrix: identity here, as the
    // position is already in eye space.
    static const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    modelView(identity);
    f_->glLightfv(light, GL_POSITION, l.position);
}

void GlStateCache::fog(const GlFog& fog)
{
    if (!changed(fog_, fog))
        return;
    f_->glFogi(GL_FOG_MODE, fog.mode);
    f_->glFogf(GL_FOG_DENSITY, fog.density);
    f_->glFogf(GL_FOG_START, fog.start);
    f_->glFogf(GL_FOG_END, fog.end);
    f_->glFogfv(GL_FOG_COLOR, fog.color);
}

void GlStateCache::combine(const gl::Combine& c)
{
    const std::array<GLint, 7> v{c.textureUsed ? 1 : 0, c.rgbMode, c.rgbSource0, c.rgbSource1,
                                 c.alphaMode, c.alphaSource0, c.alphaSource1};
    if (!changed(combine_, v))
        return;
    f_->glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    f_->glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, c.rgbMode);
    f_->glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB, c.rgbSource0);
    f_->glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_RGB, c.rgbSource1);
    f_->glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB, GL_SRC_COLOR);
    f_->glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_RGB, GL_SRC_COLOR);
    f_->glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, c.alphaMode);
    f_->glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_ALPHA, c.alphaSource0);
    f_->glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_ALPHA, c.alphaSource1);
    f_->glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA, GL_SRC_ALPHA);
    f_->glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_ALPHA, GL_SRC_ALPHA);
}

void GlStateCache::bindTexture(GLuint name)
{
    if (changed(texture_, name))
        f_->glBindTexture(GL_TEXTURE_2D, name);
}

void GlStateCache::forgetTexture(GLuint name)
{
    if (texture_ && *texture_ == name)
        texture_.reset();
}

void GlStateCache::clientState(GLenum array, bool on)
{
    const auto it = clientStates_.find(array);
    if (it != clientStates_.end() && it->second == on)
        return;
    clientStates_[array] = on;
    if (on)
        f_->glEnableClientState(array);
    else
        f_->glDisableClientState(array);
}

void GlStateCache::bindArrayBuffer(QOpenGLExtraFunctions* x, GLuint name)
{
    if (changed(arrayBuffer_, name))
        x->glBindBuffer(GL_ARRAY_BUFFER, name);
}

void GlStateCache::bindElementBuffer(QOpenGLExtraFunctions* x, GLuint name)
{
    if (changed(elementBuffer_, name))
        x->glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, name);
}

void GlStateCache::forgetBuffer(GLuint name)
{
    if (arrayBuffer_ && *arrayBuffer_ == name)
        arrayBuffer_.reset();
    if (elementBuffer_ && *elementBuffer_ == name)
        elementBuffer_.reset();
}

void GlStateCache::color(const gl::Rgba& c)
{
    // The current colour is undefined after drawing from a colour array, so it is always sent.
    color_ = c;
    f_->glColor4f(c.r, c.g, c.b, c.a);
}

} // namespace d3d
