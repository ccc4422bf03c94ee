#pragma once

// The layer below the device: the program's backend draws with OpenGL; tests hand in backends of
// their own through the same factory interface. The device validates every call and keeps
// Direct3D's state; a backend only carries it out, and keeps to itself whatever it makes of the
// device's resources (GL names, sampler state, where a buffer's bytes live).

#include "platform/d3d/buffer_data.h"
#include "platform/d3d/d3d8_results.h"
#include "platform/d3d/d3d8_types.h"
#include "platform/d3d/device_limits.h"
#include "platform/d3d/vertex_format.h"

#include <QImage>
#include <cstdint>
#include <memory>
#include <vector>

namespace d3d {

// A frame read back from the back buffer: opaque 0xffRRGGBB pixels, the format the window paints
// without converting and the bitmap writer reads as it is.
inline constexpr QImage::Format kFrameFormat = QImage::Format_RGB32;

// A texture's system copy, level by level (rows top first). A level's copy is made when the level
// is first locked; until then the level is all zero. A backend whose own copy gives a level back as
// it stands may take over a level it has sent and that is not locked: it lets the system copy go
// (bytes emptied), and the device makes it again from the backend's copy when the level is next
// locked (readTextureLevel). A large texture is then held once, not twice. Which levels it holds
// the backend alone records.
struct TextureData {
    struct Level {
        UINT width = 0;
        UINT height = 0;
        UINT pitch = 0;
        std::size_t size = 0;            // bytes of the level: pitch × rows
        std::vector<std::uint8_t> bytes; // size bytes, or none (all zero, or held by the backend)
    };
    D3DFORMAT format = D3DFMT_UNKNOWN;
    DWORD usage = 0;
    D3DPOOL pool = D3DPOOL_MANAGED;
    std::vector<Level> levels;
    std::vector<bool> locked;
    int id = 0; // the device's number for it, unique on the device
};

// One draw, already validated: every vertex it reads lies inside the vertex data.
struct DrawCall {
    D3DPRIMITIVETYPE type = D3DPT_TRIANGLELIST;
    UINT primitiveCount = 0;
    UINT count = 0;                       // vertices (or indices) it reads, never 0
    DWORD fvf = 0;
    FvfLayout layout;                     // of fvf
    UINT stride = 0;
    BufferData* vertices = nullptr;       // or userVertices for DrawPrimitiveUP
    const void* userVertices = nullptr;
    UINT startVertex = 0;                 // plain draws
    BufferData* indices = nullptr;        // indexed draws
    UINT baseVertex = 0;
    UINT minIndex = 0;
    UINT numVertices = 0;
    UINT startIndex = 0;
};

// Everything of the device's state that drawing depends on.
struct DeviceState {
    DWORD renderStates[kRenderStateCount] = {};
    DWORD stageStates[kTextureStages][kStageStateCount] = {};
    D3DMATRIX world{}, view{}, projection{};
    D3DVIEWPORT8 viewport;
    D3DMATERIAL8 material;
    D3DLIGHT8 lights[kLights];
    bool lightEnabled[kLights] = {};
    TextureData* textures[kTextureStages] = {};
    DWORD fvf = 0;
};

// What backends of one kind offer, as the adapter states it: the adapter's answers and its
// capability record are made from it.
struct BackendFeatures {
    bool available = false;                 // whether a device can be made at all
    std::vector<D3DFORMAT> textureFormats;  // formats textures may have
    bool depth16 = false;                   // a D16 depth buffer
    int maxSamples = 0;                     // multisampling: the most samples a pixel may have
    float maxAnisotropy = 1.0f;             // 1: no anisotropic filtering
    bool nonPowerOfTwo = false;             // texture sides other than powers of two
    UINT maxTextureSize = 0;
};

class Backend {
public:
    virtual ~Backend() = default;

    // Makes the back buffer (and on first use what it draws with) for the parameters, already
    // complete (sizes filled in). D3DERR_OUTOFVIDEOMEMORY or D3DERR_NOTAVAILABLE when that fails.
    virtual HRESULT configure(const D3DPRESENT_PARAMETERS& parameters) = 0;
    // D3D_OK, or D3DERR_DEVICELOST / D3DERR_DEVICENOTRESET when what it draws with is gone.
    virtual HRESULT cooperativeLevel() const = 0;

    virtual void clear(const DeviceState& state, DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color,
                       float z) = 0;
    // Draws return D3D_OK, or what the driver failed at while drawing: a texture level it would not
    // take (D3DERR_OUTOFVIDEOMEMORY, D3DERR_DRIVERINTERNALERROR), which is left out of this draw and
    // the later ones and not tried again until it changes, so it fails once.
    virtual HRESULT draw(const DeviceState& state, const DrawCall& call) = 0;
    // A text picture (white glyphs, alpha = coverage) drawn at its size with its top-left corner at
    // (x, y), clipped to clip, tinted with color.
    virtual HRESULT drawImage(const DeviceState& state, TextureData& picture, int x, int y, const RECT& clip,
                              D3DCOLOR color) = 0;
    // The back buffer's pixels now (rows top first, in kFrameFormat) into frame, which is made anew
    // only when its size or format differ from the back buffer's.
    virtual void readBackBuffer(QImage& frame) = 0;

    // A resource's life: made, its system copy changed (a level unlocked), released.
    virtual void textureCreated(TextureData& texture) = 0;
    virtual void textureChanged(TextureData& texture, UINT level) = 0;
    virtual void textureDestroyed(TextureData& texture) = 0;
    // A level without a system copy into bytes, the level's size and all zero: the backend writes
    // the level's pixels over them when it holds the level (TextureData). D3D_OK, or what failed
    // when it holds the level and cannot give it back.
    virtual HRESULT readTextureLevel(TextureData& texture, UINT level, std::uint8_t* bytes) = 0;
    virtual void bufferCreated(BufferData& buffer) = 0;
    virtual void bufferChanged(BufferData& buffer) = 0;
    virtual void bufferDestroyed(BufferData& buffer) = 0;
};

// What a Direct3D object is handed: the adapter. It makes the backend of each device and says what
// such backends offer, and what its screen shows, before any is made.
class BackendFactory {
public:
    virtual ~BackendFactory() = default;
    virtual BackendFeatures features() = 0;
    // The mode the adapter's screen is in now.
    virtual D3DDISPLAYMODE displayMode() = 0;
    virtual std::unique_ptr<Backend> create() = 0;
};

} // namespace d3d
