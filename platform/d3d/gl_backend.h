#pragma once

// The OpenGL backend: the only code that calls gl*. Draws into a framebuffer object of the back
// buffer's size in a context of its own; every state goes through a cache that calls GL only when
// a value changes.

#include "platform/d3d/backend.h"
#include "platform/d3d/gl_context.h"
#include "platform/d3d/gl_mapping.h"
#include "platform/d3d/gl_state_cache.h"

namespace d3d {

class GlBackend : public Backend {
public:
    GlBackend();
    ~GlBackend() override;

    HRESULT configure(const D3DPRESENT_PARAMETERS& parameters) override;
    void stateChanged() override {}
    void invalidateCache() override;
    void clear(const DeviceState& state, DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z) override;
    void draw(const DeviceState& state, const DrawCall& call) override;
    void drawImage(const DeviceState& state, TextureData& picture, int x, int y, const RECT& clip, D3DCOLOR color) override;
    QImage readBackBuffer() override;
    void textureCreated(TextureData& texture) override;
    void textureDestroyed(TextureData& texture) override;
    void bufferCreated(BufferData& buffer) override;
    void bufferDestroyed(BufferData& buffer) override;

private:
    void makeCurrent();
    void destroyFramebuffers();
    void initialState();
    void applyRasterState(const DeviceState& s, const gl::FvfLayout& layout);
    void applyLighting(const DeviceState& s, const gl::FvfLayout& layout);
    void applyTransforms(const DeviceState& s, const gl::FvfLayout& layout, float eyeShift);
    void applyTexture(const DeviceState& s);
    void bindTexture(TextureData& texture);
    void uploadBuffer(BufferData& buffer, GLenum target);
    void setScreenSpace();

    GlContext context_;
    GlStateCache cache_;
    GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
    GLuint resolveFramebuffer_ = 0, resolveColor_ = 0;
    bool multisample_ = false;
    bool depthBuffer_ = false;
    UINT width_ = 0, height_ = 0;
};

} // namespace d3d
