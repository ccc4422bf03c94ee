/*
 * Remembers the fixed-function state last sent through the entry-point table and issues a call
 * only when a setter's value differs from it, so repeated state costs no GL calls. Most setters go
 * through changed() on a remembered field. enable and clientState keep per-capability maps, where
 * a capability not seen before is always sent. Texture parameters are remembered per texture name
 * for whichever texture bindTexture last bound. invalidate() forgets everything except those
 * per-texture records, so the next call of every setter reaches GL.
 */
#include "platform/d3d/gl_state_cache.h"

namespace d3d {

void GlStateCache::invalidate()
{
    // Only samplers_ is carried over: GL keeps texture parameters on the texture objects
    // themselves, so those records stay true while the rest is forgotten.
    GlStateCache fresh(gl_);
    fresh.samplers_ = std::move(samplers_);
    *this = std::move(fresh);
}

void GlStateCache::enable(GLenum cap, bool on)
{
    const auto it = enabled_.find(cap);
    if (it != enabled_.end() && it->second == on)
        return;
    enabled_[cap] = on;
    if (on)
        gl_->Enable(cap);
    else
        gl_->Disable(cap);
}

void GlStateCache::blendFunc(GLenum source, GLenum destination)
{
    if (changed(blend_, std::array<GLenum, 2>{source, destination}))
        gl_->BlendFunc(source, destination);
}

void GlStateCache::alphaFunc(GLenum func, float reference)
{
    // The compare function is stored as a float beside the reference, so one two-element array
    // compares both.
    if (changed(alpha_, std::array<float, 2>{static_cast<float>(func), reference}))
        gl_->AlphaFunc(func, reference);
}

void GlStateCache::shadeModel(GLenum mode)
{
    if (changed(shade_, mode))
        gl_->ShadeModel(mode);
}

void GlStateCache::frontFace(GLenum mode)
{
    if (changed(frontFace_, mode))
        gl_->FrontFace(mode);
}

void GlStateCache::modelView(const float m[16])
{
    // The matrix is copied into an array so all 16 floats are compared; any one that differs sends
    // both MatrixMode and LoadMatrixf, leaving the matrix mode at GL_MODELVIEW.
    std::array<float, 16> a;
    std::memcpy(a.data(), m, sizeof(float) * 16);
    if (changed(modelView_, a)) {
        gl_->MatrixMode(GL_MODELVIEW);
        gl_->LoadMatrixf(m);
    }
}

void GlStateCache::projection(const float m[16])
{
    std::array<float, 16> a;
    std::memcpy(a.data(), m, sizeof(float) * 16);
    if (changed(projection_, a)) {
        // The matrix mode is not remembered, so it is set before every load and stays
        // GL_PROJECTION afterwards.
        gl_->MatrixMode(GL_PROJECTION);
        gl_->LoadMatrixf(m);
    }
}

void GlStateCache::viewport(int x, int y, int width, int height)
{
    if (changed(viewport_, std::array<int, 4>{x, y, width, height}))
        gl_->Viewport(x, y, width, height);
}

void GlStateCache::depthRange(float nearZ, float farZ)
{
    if (changed(depthRange_, std::array<float, 2>{nearZ, farZ}))
        gl_->DepthRange(nearZ, farZ);
}

void GlStateCache::scissor(int x, int y, int width, int height)
{
    if (changed(scissor_, std::array<int, 4>{x, y, width, height}))
        gl_->Scissor(x, y, width, height);
}

void GlStateCache::lightModelAmbient(const gl::Rgba& ambient)
{
    if (changed(ambient_, ambient))
        gl_->LightModelfv(GL_LIGHT_MODEL_AMBIENT, &ambient.r);
}

void GlStateCache::localViewer(bool on)
{
    if (changed(localViewer_, on ? 1 : 0))
        gl_->LightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, on ? GL_TRUE : GL_FALSE);
}

void GlStateCache::material(const GlMaterial& m)
{
    // Any differing field sends all five material calls.
    if (!changed(material_, m))
        return;
    gl_->Materialfv(GL_FRONT_AND_BACK, GL_AMBIENT, m.ambient);
    gl_->Materialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, m.diffuse);
    gl_->Materialfv(GL_FRONT_AND_BACK, GL_SPECULAR, m.specular);
    gl_->Materialfv(GL_FRONT_AND_BACK, GL_EMISSION, m.emission);
    gl_->Materialf(GL_FRONT_AND_BACK, GL_SHININESS, m.shininess);
}

void GlStateCache::light(int index, const GlLight& l)
{
    // index picks both the remembered slot and the GL light (index 2 is GL_LIGHT2), and it is not
    // range-checked here.
    if (!changed(lights_[index], l))
        return;
    const GLenum light = GL_LIGHT0 + static_cast<GLenum>(index);
    gl_->Lightfv(light, GL_AMBIENT, l.ambient);
    gl_->Lightfv(light, GL_DIFFUSE, l.diffuse);
    gl_->Lightfv(light, GL_SPECULAR, l.specular);
    // GL takes the position through the current model-view matrix: identity here, as the
    // position is already in eye space.
    static const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // This replaces the remembered model-view with identity, so a draw must set its own model-view
    // after its lights. The next modelView call is then sent again because its matrix differs.
    modelView(identity);
    gl_->Lightfv(light, GL_POSITION, l.position);
}

void GlStateCache::fog(const GlFog& fog)
{
    if (!changed(fog_, fog))
        return;
    gl_->Fogi(GL_FOG_MODE, fog.mode);
    gl_->Fogf(GL_FOG_DENSITY, fog.density);
    gl_->Fogf(GL_FOG_START, fog.start);
    gl_->Fogf(GL_FOG_END, fog.end);
    gl_->Fogfv(GL_FOG_COLOR, fog.color);
}

void GlStateCache::combine(const gl::Combine& c)
{
    // textureUsed makes no GL call, but it is part of the compared values, so a change to it alone
    // resends the whole environment.
    const std::array<GLint, 7> v{c.textureUsed ? 1 : 0, c.rgbMode, c.rgbSource0, c.rgbSource1,
                                 c.alphaMode, c.alphaSource0, c.alphaSource1};
    if (!changed(combine_, v))
        return;
    gl_->TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    gl_->TexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, c.rgbMode);
    gl_->TexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB, c.rgbSource0);
    gl_->TexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_RGB, c.rgbSource1);
    gl_->TexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB, GL_SRC_COLOR);
    gl_->TexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_RGB, GL_SRC_COLOR);
    gl_->TexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, c.alphaMode);
    gl_->TexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_ALPHA, c.alphaSource0);
    gl_->TexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_ALPHA, c.alphaSource1);
    gl_->TexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA, GL_SRC_ALPHA);
    gl_->TexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_ALPHA, GL_SRC_ALPHA);
}

void GlStateCache::clientState(GLenum array, bool on)
{
    const auto it = clientStates_.find(array);
    if (it != clientStates_.end() && it->second == on)
        return;
    clientStates_[array] = on;
    if (on)
        gl_->EnableClientState(array);
    else
        gl_->DisableClientState(array);
}

void GlStateCache::bindArrayBuffer(GLuint name)
{
    if (changed(arrayBuffer_, name))
        gl_->BindBuffer(GL_ARRAY_BUFFER, name);
}

void GlStateCache::bindElementBuffer(GLuint name)
{
    if (changed(elementBuffer_, name))
        gl_->BindBuffer(GL_ELEMENT_ARRAY_BUFFER, name);
}

void GlStateCache::forgetBuffer(GLuint name)
{
    // Clearing the remembered binding makes the next bind go to GL even for the same number, since
    // GL may hand out a deleted buffer's name again.
    if (arrayBuffer_ && *arrayBuffer_ == name)
        arrayBuffer_.reset();
    if (elementBuffer_ && *elementBuffer_ == name)
        elementBuffer_.reset();
}

// The colour is not remembered and is sent on every call.
void GlStateCache::color(const gl::Rgba& c) { gl_->Color4f(c.r, c.g, c.b, c.a); }

void GlStateCache::bindTexture(GLuint name)
{
    if (changed(texture_, name))
        gl_->BindTexture(GL_TEXTURE_2D, name);
}

// When nothing is bound, or texture 0 is bound, there is no record, and the texture setters below
// send nothing.
GlStateCache::Sampler* GlStateCache::boundSampler()
{
    // Texture 0 is GL's default texture, which the backend never samples.
    return texture_ && *texture_ ? &samplers_[*texture_] : nullptr;
}

void GlStateCache::textureFilters(GLint minFilter, GLint magFilter)
{
    Sampler* s = boundSampler();
    if (!s)
        return;
    if (changed(s->minFilter, minFilter))
        gl_->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    if (changed(s->magFilter, magFilter))
        gl_->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
}

void GlStateCache::textureAnisotropy(float anisotropy)
{
    Sampler* s = boundSampler();
    if (s && changed(s->anisotropy, anisotropy))
        gl_->TexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, anisotropy);
}

void GlStateCache::textureLodBias(float bias)
{
    Sampler* s = boundSampler();
    if (s && changed(s->lodBias, bias))
        gl_->TexParameterf(GL_TEXTURE_2D, GL_TEXTURE_LOD_BIAS, bias);
}

void GlStateCache::forgetTexture(GLuint name)
{
    if (texture_ && *texture_ == name)
        texture_.reset();
    // Dropping the record means parameters set on a deleted texture are not assumed for a new
    // texture given the same name.
    samplers_.erase(name);
}

} // namespace d3d
