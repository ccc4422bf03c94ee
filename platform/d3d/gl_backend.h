#pragma once

// The OpenGL backend: the only code that calls gl*. Draws into a framebuffer object of the back
// buffer's size in a context of its own; every state goes through a cache that calls GL only when
// a value changes. Vertex and index buffers share GL buffers (gl_buffer_pages.h).

#include "platform/d3d/backend.h"
#include "platform/d3d/gl_buffer_pages.h"
#include "platform/d3d/gl_context.h"
#include "platform/d3d/gl_mapping.h"
#include "platform/d3d/vertex_format.h"
#include "platform/d3d/gl_state_cache.h"

#include <unordered_map>

namespace d3d {

class GlBackend : public Backend {
public:
    GlBackend();
    ~GlBackend() override;

    // What GL backends offer on this machine, read from a short-lived context of their kind.
    static BackendFeatures probe();

    HRESULT configure(const D3DPRESENT_PARAMETERS& parameters) override;
    HRESULT cooperativeLevel() const override { return D3D_OK; }
    void clear(const DeviceState& state, DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z) override;
    void draw(const DeviceState& state, const DrawCall& call) override;
    void drawImage(const DeviceState& state, TextureData& picture, int x, int y, const RECT& clip, D3DCOLOR color) override;
    void readBackBuffer(QImage& frame) override;
    void textureCreated(TextureData& texture) override;
    void textureChanged(TextureData& texture, UINT level) override;
    bool readTextureLevel(TextureData& texture, UINT level, std::uint8_t* bytes) override;
    void textureDestroyed(TextureData& texture) override;
    void bufferCreated(BufferData& buffer) override;
    void bufferChanged(BufferData& buffer) override;
    void bufferDestroyed(BufferData& buffer) override;

private:
    // What GL holds of a texture: its name (0 until first needed) and, a bit a level, the levels
    // it holds as they stand (sent since the system copy last changed).
    struct GlResource {
        GLuint name = 0;
        std::uint32_t sent = 0;
    };

    void makeCurrent();
    void destroyFramebuffers();
    void initialState();
    void applyRasterState(const DeviceState& s);
    void applyLighting(const DeviceState& s, const FvfLayout& layout);
    void applyTransforms(const DeviceState& s, const FvfLayout& layout, float eyeShift);
    void applyTexture(const DeviceState& s);
    // Sends the level from its system copy (zeros when it has none); false when GL could not take it.
    bool sendLevel(TextureData& texture, UINT level);
    // Binds the texture, its levels sent as they stand; those GL gives back as they were sent are
    // then held by GL alone (backend.h).
    void bindTexture(TextureData& texture);
    void setScreenSpace();

    GlContext context_;
    GlStateCache cache_;
    GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
    GLuint resolveFramebuffer_ = 0, resolveColor_ = 0;
    bool multisample_ = false;
    bool depthBuffer_ = false;
    UINT width_ = 0, height_ = 0;
    std::unordered_map<const TextureData*, GlResource> textures_;
    GlBufferPages buffers_{context_, cache_};
};

// Makes GL backends; probes what they offer once, on first asking.
std::shared_ptr<BackendFactory> MakeGlBackendFactory();

} // namespace d3d
