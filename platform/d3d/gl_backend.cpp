#include "platform/d3d/gl_backend.h"

#include "platform/d3d/screen_mode.h"

#include <QOpenGLExtraFunctions>
#include <QOpenGLFunctions_2_1>
#include <algorithm>
#include <cstdint>

namespace d3d {

namespace {
void copyRgba(const gl::Rgba& c, float out[4])
{
    out[0] = c.r;
    out[1] = c.g;
    out[2] = c.b;
    out[3] = c.a;
}

const void* offsetPointer(const std::uint8_t* base, std::size_t offset)
{
    return base ? static_cast<const void*>(base + offset) : reinterpret_cast<const void*>(offset);
}

// Makes the GL calls of `calls` and says what GL made of them: D3D_OK, or that the driver ran out
// of memory or failed at calls the device had found valid. An error left by earlier calls is not
// theirs, and is let go first.
template <class Calls>
HRESULT resultOfGl(QOpenGLFunctions_2_1* f, Calls calls)
{
    f->glGetError();
    calls();
    const GLenum error = f->glGetError();
    if (error == GL_NO_ERROR)
        return D3D_OK;
    return error == GL_OUT_OF_MEMORY ? D3DERR_OUTOFVIDEOMEMORY : D3DERR_DRIVERINTERNALERROR;
}
} // namespace

GlBackend::GlBackend() = default;

BackendFeatures GlBackend::probe()
{
    BackendFeatures features;
    GlContext context;
    if (!context.create())
        return features;
    const GlFeatures& gl = context.features();
    features.available = true;
    features.textureFormats = gl::TextureFormats(gl.s3tc);
    features.depth16 = true;
    features.maxSamples = gl.maxSamples;
    features.maxAnisotropy = gl.anisotropy ? gl.maxAnisotropy : 1.0f;
    features.nonPowerOfTwo = gl.nonPowerOfTwo;
    features.maxTextureSize = static_cast<UINT>(std::max(gl.maxTextureSize, 0));
    return features;
}

GlBackend::~GlBackend()
{
    if (context_.isValid()) {
        context_.makeCurrent();
        destroyFramebuffers();
    }
}

void GlBackend::makeCurrent()
{
    // Another context may have been made current since (a Qt GL widget, another device); the
    // framebuffer binding belongs to this context and stays as it was.
    context_.makeCurrent();
}

void GlBackend::destroyFramebuffers()
{
    QOpenGLExtraFunctions* x = context_.x();
    x->glBindFramebuffer(GL_FRAMEBUFFER, 0);
    for (GLuint* fb : {&framebuffer_, &resolveFramebuffer_})
        if (*fb)
            x->glDeleteFramebuffers(1, fb);
    for (GLuint* rb : {&color_, &depth_, &resolveColor_})
        if (*rb)
            x->glDeleteRenderbuffers(1, rb);
    framebuffer_ = resolveFramebuffer_ = color_ = depth_ = resolveColor_ = 0;
}

HRESULT GlBackend::configure(const D3DPRESENT_PARAMETERS& pp)
{
    if (!context_.isValid()) {
        if (!context_.create())
            return D3DERR_NOTAVAILABLE;
        cache_.setEntryPoints(&context_.entryPoints());
        // Direct3D's clip-space depth runs 0..1; with glClipControl GL takes it as it is,
        // otherwise ProjectionForGl moves it to -1..1.
        if (context_.clipControl)
            context_.clipControl(GL_LOWER_LEFT, GL_ZERO_TO_ONE);
    }
    makeCurrent();
    destroyFramebuffers();
    QOpenGLExtraFunctions* x = context_.x();
    width_ = pp.BackBufferWidth;
    height_ = pp.BackBufferHeight;
    multisample_ = pp.MultiSampleType == D3DMULTISAMPLE_2_SAMPLES && context_.features().maxSamples >= 2;
    depthBuffer_ = pp.EnableAutoDepthStencil != FALSE;
    const GLsizei samples = multisample_ ? 2 : 0;
    const auto w = static_cast<GLsizei>(width_), h = static_cast<GLsizei>(height_);

    x->glGenFramebuffers(1, &framebuffer_);
    x->glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    x->glGenRenderbuffers(1, &color_);
    x->glBindRenderbuffer(GL_RENDERBUFFER, color_);
    x->glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
    x->glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    if (depthBuffer_) {
        x->glGenRenderbuffers(1, &depth_);
        x->glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        x->glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT16, w, h);
        x->glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
    bool complete = x->glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete && multisample_) {
        // Multisampled pixels are resolved into a plain buffer before they are read.
        x->glGenFramebuffers(1, &resolveFramebuffer_);
        x->glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
        x->glGenRenderbuffers(1, &resolveColor_);
        x->glBindRenderbuffer(GL_RENDERBUFFER, resolveColor_);
        x->glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        x->glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor_);
        complete = x->glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        x->glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    }
    if (!complete || context_.f()->glGetError() == GL_OUT_OF_MEMORY) {
        destroyFramebuffers();
        return D3DERR_OUTOFVIDEOMEMORY;
    }
    cache_.invalidate();
    initialState();
    return D3D_OK;
}

void GlBackend::initialState()
{
    QOpenGLFunctions_2_1* f = context_.f();
    f->glDepthFunc(GL_LEQUAL); // Direct3D's default depth comparison
    f->glDepthMask(GL_TRUE);
    f->glColorMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE);
    // Direct3D adds specular light after texturing.
    f->glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SEPARATE_SPECULAR_COLOR);
    f->glCullFace(GL_BACK);
    f->glHint(GL_FOG_HINT, GL_NICEST); // table fog is per pixel
    // Rows of texture levels and of the back buffer follow each other without padding.
    f->glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    f->glPixelStorei(GL_PACK_ALIGNMENT, 1);
    cache_.enable(GL_SCISSOR_TEST, false);
    f->glClearColor(0, 0, 0, 1);
    f->glClearDepth(1.0);
    f->glClear(GL_COLOR_BUFFER_BIT | (depthBuffer_ ? GL_DEPTH_BUFFER_BIT : 0));
}

void GlBackend::clear(const DeviceState& s, DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z)
{
    makeCurrent();
    QOpenGLFunctions_2_1* f = context_.f();
    const gl::Rgba c = gl::ColorToRgba(color);
    f->glClearColor(c.r, c.g, c.b, c.a);
    f->glClearDepth(z);
    const GLbitfield mask = ((flags & D3DCLEAR_TARGET) ? GL_COLOR_BUFFER_BIT : 0) |
                            ((flags & D3DCLEAR_ZBUFFER) && depthBuffer_ ? GL_DEPTH_BUFFER_BIT : 0);
    // Direct3D clears the viewport (or rectangles within it). Back-buffer rows run top first, so
    // Direct3D's top-left rectangles are GL's scissor boxes as they stand.
    const D3DVIEWPORT8& v = s.viewport;
    const D3DRECT whole{static_cast<LONG>(v.X), static_cast<LONG>(v.Y), static_cast<LONG>(v.X + v.Width),
                        static_cast<LONG>(v.Y + v.Height)};
    cache_.enable(GL_SCISSOR_TEST, true);
    for (DWORD i = 0; i < std::max<DWORD>(count, 1); ++i) {
        D3DRECT r = whole;
        if (count > 0) {
            r.x1 = std::max(r.x1, rects[i].x1);
            r.y1 = std::max(r.y1, rects[i].y1);
            r.x2 = std::min(r.x2, rects[i].x2);
            r.y2 = std::min(r.y2, rects[i].y2);
            if (r.x2 <= r.x1 || r.y2 <= r.y1)
                continue;
        }
        cache_.scissor(r.x1, r.y1, r.x2 - r.x1, r.y2 - r.y1);
        f->glClear(mask);
    }
}

void GlBackend::applyRasterState(const DeviceState& s)
{
    const DWORD* rs = s.renderStates;
    cache_.enable(GL_SCISSOR_TEST, false);
    cache_.enable(GL_DEPTH_TEST, depthBuffer_ && rs[D3DRS_ZENABLE] != D3DZB_FALSE);
    const gl::Cull cull = gl::CullFor(rs[D3DRS_CULLMODE]);
    cache_.enable(GL_CULL_FACE, cull.enabled);
    if (cull.enabled)
        cache_.frontFace(cull.frontFace);
    cache_.shadeModel(gl::ShadeModel(rs[D3DRS_SHADEMODE]));
    cache_.enable(GL_DITHER, rs[D3DRS_DITHERENABLE] != FALSE);
    cache_.enable(GL_MULTISAMPLE, multisample_ && rs[D3DRS_MULTISAMPLEANTIALIAS] != FALSE);
    // Direct3D compares the 0..255 alpha with the reference's low byte; GL compares 0..1 values.
    cache_.enable(GL_ALPHA_TEST, rs[D3DRS_ALPHATESTENABLE] != FALSE);
    if (rs[D3DRS_ALPHATESTENABLE])
        cache_.alphaFunc(gl::CompareFunc(rs[D3DRS_ALPHAFUNC]), (rs[D3DRS_ALPHAREF] & 0xFF) / 255.0f);
    cache_.enable(GL_BLEND, rs[D3DRS_ALPHABLENDENABLE] != FALSE);
    if (rs[D3DRS_ALPHABLENDENABLE])
        cache_.blendFunc(gl::BlendFactor(rs[D3DRS_SRCBLEND]), gl::BlendFactor(rs[D3DRS_DESTBLEND]));
}

void GlBackend::applyLighting(const DeviceState& s, const FvfLayout& layout)
{
    const DWORD* rs = s.renderStates;
    // Pre-transformed vertices are never lit.
    const bool lit = rs[D3DRS_LIGHTING] != FALSE && !layout.transformed;
    cache_.enable(GL_LIGHTING, lit);
    const bool tracksColour = lit && rs[D3DRS_COLORVERTEX] != FALSE && layout.diffuse >= 0;
    cache_.enable(GL_COLOR_MATERIAL, tracksColour);
    if (!lit)
        return;
    cache_.lightModelAmbient(gl::ColorToRgba(rs[D3DRS_AMBIENT]));
    cache_.localViewer(rs[D3DRS_LOCALVIEWER] != FALSE);
    GlMaterial m;
    const D3DMATERIAL8& dm = s.material;
    copyRgba(gl::ColorValue(dm.Ambient), m.ambient);
    copyRgba(gl::ColorValue(dm.Diffuse), m.diffuse);
    // Without D3DRS_SPECULARENABLE Direct3D adds no specular light at all.
    copyRgba(rs[D3DRS_SPECULARENABLE] ? gl::ColorValue(dm.Specular) : gl::Rgba{}, m.specular);
    copyRgba(gl::ColorValue(dm.Emissive), m.emission);
    m.shininess = gl::Shininess(dm.Power);
    cache_.material(m);
    for (int i = 0; i < static_cast<int>(kLights); ++i) {
        const D3DLIGHT8& l = s.lights[i];
        const bool on = s.lightEnabled[i] && l.Type == D3DLIGHT_DIRECTIONAL;
        cache_.enable(GL_LIGHT0 + static_cast<GLenum>(i), on);
        if (!on)
            continue;
        GlLight g;
        copyRgba(gl::ColorValue(l.Ambient), g.ambient);
        copyRgba(gl::ColorValue(l.Diffuse), g.diffuse);
        copyRgba(gl::ColorValue(l.Specular), g.specular);
        // Direct3D lights live in world space: the direction is turned by the view into eye space.
        float world[4];
        gl::LightPosition(l.Direction, world);
        for (int c = 0; c < 3; ++c)
            g.position[c] = world[0] * s.view.m[0][c] + world[1] * s.view.m[1][c] + world[2] * s.view.m[2][c];
        g.position[3] = 0.0f;
        cache_.light(i, g);
    }
}

void GlBackend::setScreenSpace()
{
    static const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float screen[16];
    gl::ScreenToClip(width_, height_, context_.features().clipControl, screen);
    cache_.modelView(identity);
    cache_.projection(screen);
    cache_.viewport(0, 0, static_cast<int>(width_), static_cast<int>(height_));
    cache_.depthRange(0.0f, 1.0f);
}

void GlBackend::applyTransforms(const DeviceState& s, const FvfLayout& layout, float eyeShift)
{
    if (layout.transformed) {
        setScreenSpace();
        return;
    }
    float m[16];
    gl::ModelViewForGl(s.world, s.view, eyeShift, m);
    cache_.modelView(m);
    gl::ProjectionForGl(s.projection, eyeShift, context_.features().clipControl, m);
    cache_.projection(m);
    const D3DVIEWPORT8& v = s.viewport;
    cache_.viewport(static_cast<int>(v.X), static_cast<int>(v.Y), static_cast<int>(v.Width), static_cast<int>(v.Height));
    cache_.depthRange(v.MinZ, v.MaxZ);
}

HRESULT GlBackend::sendLevel(TextureData& t, UINT level)
{
    QOpenGLFunctions_2_1* f = context_.f();
    const TextureData::Level& l = t.levels[level];
    std::vector<std::uint8_t> zeros;
    const std::uint8_t* bytes = l.bytes.data();
    if (l.bytes.empty()) {
        zeros.assign(l.size, 0);
        bytes = zeros.data();
    }
    const gl::TextureFormat format = gl::TextureFormatOf(t.format);
    const auto w = static_cast<GLsizei>(l.width), h = static_cast<GLsizei>(l.height);
    const auto i = static_cast<GLint>(level);
    return resultOfGl(f, [&] {
        if (format.compressed)
            f->glCompressedTexImage2D(GL_TEXTURE_2D, i, static_cast<GLenum>(format.internalFormat), w, h, 0,
                                      static_cast<GLsizei>(l.size), bytes);
        else
            f->glTexImage2D(GL_TEXTURE_2D, i, format.internalFormat, w, h, 0, format.format, format.type, bytes);
    });
}

HRESULT GlBackend::bindTexture(TextureData& t)
{
    QOpenGLFunctions_2_1* f = context_.f();
    GlResource& g = textures_[&t];
    if (!g.name) {
        f->glGenTextures(1, &g.name);
        g.levels.assign(t.levels.size(), GlLevel::Stale);
        cache_.bindTexture(g.name);
        // Set before any level is sent, so that GL makes room for the texture's levels alone.
        f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(t.levels.size()) - 1);
    }
    cache_.bindTexture(g.name);
    const bool readsBack = gl::TextureFormatOf(t.format).readsBack;
    HRESULT result = D3D_OK;
    for (UINT i = 0; i < t.levels.size(); ++i) {
        if (g.levels[i] == GlLevel::Stale) {
            const HRESULT sent = sendLevel(t, i);
            g.levels[i] = SUCCEEDED(sent) ? GlLevel::Current : GlLevel::Refused;
            if (SUCCEEDED(result))
                result = sent;
        }
        TextureData::Level& l = t.levels[i];
        if (readsBack && g.levels[i] == GlLevel::Current && !t.locked[i] && !l.bytes.empty())
            std::vector<std::uint8_t>().swap(l.bytes);
    }
    return result;
}

HRESULT GlBackend::applyTexture(const DeviceState& s)
{
    const DWORD* ts = s.stageStates[0];
    const gl::Combine combine = gl::CombineFor(ts[D3DTSS_COLOROP], ts[D3DTSS_COLORARG1], ts[D3DTSS_COLORARG2],
                                               ts[D3DTSS_ALPHAOP], ts[D3DTSS_ALPHAARG1], ts[D3DTSS_ALPHAARG2]);
    TextureData* t = s.textures[0];
    // A stage without a texture passes the diffuse colour on.
    const bool texturing = combine.textureUsed && t != nullptr;
    cache_.enable(GL_TEXTURE_2D, texturing);
    cache_.combine(combine);
    if (!texturing)
        return D3D_OK;
    const HRESULT bound = bindTexture(*t);
    const gl::Filters filters = gl::FiltersFor(ts[D3DTSS_MINFILTER], ts[D3DTSS_MAGFILTER], ts[D3DTSS_MIPFILTER],
                                               ts[D3DTSS_MAXANISOTROPY], static_cast<UINT>(t->levels.size()));
    cache_.textureFilters(filters.minFilter, filters.magFilter);
    if (context_.features().anisotropy)
        cache_.textureAnisotropy(std::min(filters.anisotropy, context_.features().maxAnisotropy));
    cache_.textureLodBias(DWORDToFloat(ts[D3DTSS_MIPMAPLODBIAS]));
    return bound;
}

HRESULT GlBackend::draw(const DeviceState& s, const DrawCall& call)
{
    makeCurrent();
    const FvfLayout& layout = call.layout;
    applyRasterState(s);
    applyLighting(s, layout);
    const DWORD* rs = s.renderStates;
    gl::Fog fog;
    if (!layout.transformed)
        fog = gl::FogFor(rs[D3DRS_FOGENABLE] != FALSE, rs[D3DRS_FOGTABLEMODE], DWORDToFloat(rs[D3DRS_FOGSTART]),
                         DWORDToFloat(rs[D3DRS_FOGEND]), DWORDToFloat(rs[D3DRS_FOGDENSITY]), s.projection);
    cache_.enable(GL_FOG, fog.enabled);
    if (fog.enabled) {
        GlFog g;
        g.mode = fog.mode;
        g.density = fog.density;
        g.start = fog.start;
        g.end = fog.end;
        copyRgba(gl::ColorToRgba(rs[D3DRS_FOGCOLOR]), g.color);
        cache_.fog(g);
    }
    applyTransforms(s, layout, fog.eyeShift);
    const HRESULT textured = applyTexture(s);

    QOpenGLFunctions_2_1* f = context_.f();
    const std::uint8_t* base = nullptr;
    std::size_t first = std::size_t(call.indices ? call.baseVertex : call.startVertex) * call.stride;
    if (call.vertices) {
        first += buffers_.bind(*call.vertices, GL_ARRAY_BUFFER);
    } else {
        cache_.bindArrayBuffer(0);
        base = static_cast<const std::uint8_t*>(call.userVertices);
    }
    const auto stride = static_cast<GLsizei>(call.stride);
    cache_.clientState(GL_VERTEX_ARRAY, true);
    // Pre-transformed vertices carry rhw as a fourth value; they are drawn without perspective.
    f->glVertexPointer(3, GL_FLOAT, stride, offsetPointer(base, first));
    cache_.clientState(GL_NORMAL_ARRAY, layout.normal >= 0);
    if (layout.normal >= 0)
        f->glNormalPointer(GL_FLOAT, stride, offsetPointer(base, first + layout.normal));
    cache_.clientState(GL_COLOR_ARRAY, layout.diffuse >= 0);
    if (layout.diffuse >= 0)
        f->glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, stride, offsetPointer(base, first + layout.diffuse));
    else
        cache_.color({1, 1, 1, 1}); // Direct3D's diffuse colour when a vertex has none
    cache_.clientState(GL_TEXTURE_COORD_ARRAY, layout.texCoord >= 0);
    if (layout.texCoord >= 0)
        f->glTexCoordPointer(2, GL_FLOAT, stride, offsetPointer(base, first + layout.texCoord));

    const GLenum mode = gl::PrimitiveMode(call.type);
    const auto count = static_cast<GLsizei>(call.count);
    if (call.indices) {
        const std::size_t offset = buffers_.bind(*call.indices, GL_ELEMENT_ARRAY_BUFFER) + std::size_t(call.startIndex) * 2;
        f->glDrawElements(mode, count, GL_UNSIGNED_SHORT, reinterpret_cast<const void*>(offset));
    } else {
        f->glDrawArrays(mode, 0, count);
    }
    if (layout.diffuse >= 0 && rs[D3DRS_LIGHTING] && rs[D3DRS_COLORVERTEX])
        cache_.forgetMaterial(); // colour tracking wrote the vertex colours into the material
    return textured;
}

HRESULT GlBackend::drawImage(const DeviceState& s, TextureData& picture, int x, int y, const RECT& clip,
                             D3DCOLOR color)
{
    makeCurrent();
    const DWORD* rs = s.renderStates;
    cache_.enable(GL_DEPTH_TEST, false);
    cache_.enable(GL_CULL_FACE, false);
    cache_.enable(GL_LIGHTING, false);
    cache_.enable(GL_COLOR_MATERIAL, false);
    cache_.enable(GL_FOG, false);
    cache_.enable(GL_BLEND, true);
    cache_.blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    cache_.enable(GL_ALPHA_TEST, rs[D3DRS_ALPHATESTENABLE] != FALSE);
    if (rs[D3DRS_ALPHATESTENABLE])
        cache_.alphaFunc(gl::CompareFunc(rs[D3DRS_ALPHAFUNC]), (rs[D3DRS_ALPHAREF] & 0xFF) / 255.0f);
    setScreenSpace();
    const int left = std::max<LONG>(clip.left, 0), top = std::max<LONG>(clip.top, 0);
    const int right = std::min<LONG>(clip.right, static_cast<LONG>(width_));
    const int bottom = std::min<LONG>(clip.bottom, static_cast<LONG>(height_));
    if (right <= left || bottom <= top)
        return D3D_OK;
    cache_.enable(GL_SCISSOR_TEST, true);
    cache_.scissor(left, top, right - left, bottom - top);
    gl::Combine modulate;
    cache_.enable(GL_TEXTURE_2D, true);
    cache_.combine(modulate);
    const HRESULT bound = bindTexture(picture);
    cache_.textureFilters(GL_NEAREST, GL_NEAREST);
    cache_.bindArrayBuffer(0);
    cache_.color(gl::ColorToRgba(color));
    QOpenGLFunctions_2_1* f = context_.f();
    const auto w = static_cast<float>(picture.levels.front().width), h = static_cast<float>(picture.levels.front().height);
    const float x0 = static_cast<float>(x), y0 = static_cast<float>(y);
    f->glBegin(GL_QUADS);
    f->glTexCoord2f(0, 0);
    f->glVertex3f(x0, y0, 0);
    f->glTexCoord2f(1, 0);
    f->glVertex3f(x0 + w, y0, 0);
    f->glTexCoord2f(1, 1);
    f->glVertex3f(x0 + w, y0 + h, 0);
    f->glTexCoord2f(0, 1);
    f->glVertex3f(x0, y0 + h, 0);
    f->glEnd();
    return bound;
}

void GlBackend::readBackBuffer(QImage& image)
{
    makeCurrent();
    const QSize size(static_cast<int>(width_), static_cast<int>(height_));
    if (image.size() != size || image.format() != kFrameFormat)
        image = QImage(size, kFrameFormat);
    if (image.isNull() || !framebuffer_)
        return;
    QOpenGLExtraFunctions* x = context_.x();
    GLuint source = framebuffer_;
    if (multisample_) {
        x->glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
        x->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
        cache_.enable(GL_SCISSOR_TEST, false);
        x->glBlitFramebuffer(0, 0, static_cast<GLint>(width_), static_cast<GLint>(height_), 0, 0,
                             static_cast<GLint>(width_), static_cast<GLint>(height_), GL_COLOR_BUFFER_BIT, GL_NEAREST);
        source = resolveFramebuffer_;
    }
    x->glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    // Back-buffer row 0 is the picture's top row, so the rows come out in QImage's order.
    context_.f()->glReadPixels(0, 0, static_cast<GLsizei>(width_), static_cast<GLsizei>(height_), GL_BGRA,
                               GL_UNSIGNED_INT_8_8_8_8_REV, image.bits());
    x->glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // The back buffer's alpha is whatever the frame left there; the frame is opaque. The rows of
    // a 32-bit image follow each other without a gap.
    auto* pixel = reinterpret_cast<std::uint32_t*>(image.bits());
    const std::size_t count = std::size_t(image.sizeInBytes()) / sizeof(std::uint32_t);
    for (std::size_t i = 0; i < count; ++i)
        pixel[i] |= 0xFF000000u;
}

// GL names are made when a texture is first needed, so creation needs nothing yet.
void GlBackend::textureCreated(TextureData&) {}

namespace {
// The GL name a resource had (0: none), its record gone.
template <class Records, class Resource>
GLuint forget(Records& records, const Resource& resource)
{
    const auto it = records.find(&resource);
    if (it == records.end())
        return 0;
    const GLuint name = it->second.name;
    records.erase(it);
    return name;
}
} // namespace

void GlBackend::textureChanged(TextureData& t, UINT level)
{
    const auto it = textures_.find(&t);
    if (it != textures_.end())
        it->second.levels[level] = GlLevel::Stale;
}

HRESULT GlBackend::readTextureLevel(TextureData& t, UINT level, std::uint8_t* bytes)
{
    const auto it = textures_.find(&t);
    const gl::TextureFormat format = gl::TextureFormatOf(t.format);
    // Asked only of a level without a system copy: GL holds it alone if it has it as it stands and
    // gives it back as it was sent; otherwise the level is all zero.
    if (it == textures_.end() || !format.readsBack || it->second.levels[level] != GlLevel::Current)
        return D3D_OK;
    makeCurrent();
    cache_.bindTexture(it->second.name);
    QOpenGLFunctions_2_1* f = context_.f();
    const auto i = static_cast<GLint>(level);
    return resultOfGl(f, [&] {
        if (format.compressed)
            f->glGetCompressedTexImage(GL_TEXTURE_2D, i, bytes);
        else
            f->glGetTexImage(GL_TEXTURE_2D, i, format.format, format.type, bytes);
    });
}

void GlBackend::textureDestroyed(TextureData& t)
{
    GLuint name = forget(textures_, t);
    if (!name || !context_.isValid())
        return;
    makeCurrent();
    cache_.forgetTexture(name);
    context_.f()->glDeleteTextures(1, &name);
}

void GlBackend::bufferCreated(BufferData&) {}

void GlBackend::bufferChanged(BufferData& b) { buffers_.changed(b); }

void GlBackend::bufferDestroyed(BufferData& b) { buffers_.destroyed(b); }

namespace {
class GlBackendFactory : public BackendFactory {
public:
    BackendFeatures features() override
    {
        if (!features_)
            features_ = GlBackend::probe();
        return *features_;
    }
    // GL draws off screen, into a back buffer of its own; the screen the program runs on is the
    // adapter's.
    D3DDISPLAYMODE displayMode() override { return ScreenMode(); }
    std::unique_ptr<Backend> create() override { return std::make_unique<GlBackend>(); }

private:
    std::optional<BackendFeatures> features_;
};
} // namespace

std::shared_ptr<BackendFactory> MakeGlBackendFactory() { return std::make_shared<GlBackendFactory>(); }

} // namespace d3d
