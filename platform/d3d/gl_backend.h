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
#include <vector>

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
    HRESULT draw(const DeviceState& state, const DrawCall& call) override;
    HRESULT drawImage(const DeviceState& state, TextureData& picture, int x, int y, const RECT& clip,
                      D3DCOLOR color) override;
    void readBackBuffer(QImage& frame) override;
    void textureCreated(TextureData& texture) override;
    void textureChanged(TextureData& texture, UINT level) override;
    HRESULT readTextureLevel(TextureData& texture, UINT level, std::uint8_t* bytes) override;
    void textureDestroyed(TextureData& texture) override;
    void bufferCreated(BufferData& buffer) override;
    void bufferChanged(BufferData& buffer) override;
    void bufferDestroyed(BufferData& buffer) override;

private:
    // What GL holds of a texture level.
    enum class GlLevel : std::uint8_t {
        Stale,   // nothing sent since the level last changed
        Current, // the level as it stands
        Refused, // GL would not take the level as it stands; not sent again until it changes
    };
    // What GL holds of a texture: its name, and of each level what GL has. GL holds a level alone
    // when it has it as it stands, gives it back as it was sent, and the level has no system copy.
    struct GlResource {
        GLuint name = 0;
        std::vector<GlLevel> levels;
    };

    void makeCurrent();
    void destroyFramebuffers();
    void initialState();
    void applyRasterState(const DeviceState& s);
    void applyLighting(const DeviceState& s, const FvfLayout& layout);
    void applyTransforms(const DeviceState& s, const FvfLayout& layout, float eyeShift);
    // Stage 0: its texture, filters and combining; D3D_OK, or what GL failed at in bindTexture.
    HRESULT applyTexture(const DeviceState& s);
    // Sends the level from its system copy (zeros when it has none): D3D_OK, or what GL failed at.
    HRESULT sendLevel(TextureData& texture, UINT level);
    // Binds the texture, its stale levels sent as they stand; those GL gives back as they were sent
    // are then held by GL alone (backend.h). D3D_OK, or the first failure of a level sent now; a
    // level GL refuses is left out.
    HRESULT bindTexture(TextureData& texture);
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
