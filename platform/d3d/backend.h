#pragma once

// The layer below the device: one implementation draws with OpenGL, the other records the calls.
// The device validates every call and keeps Direct3D's state; a backend only carries it out.

#include "platform/d3d/d3d8_results.h"
#include "platform/d3d/d3d8_types.h"

#include <QImage>
#include <cstdint>
#include <vector>

namespace d3d {

// A texture's system copy, level by level (rows top first), and what the backend made of it.
struct TextureData {
    struct Level {
        UINT width = 0;
        UINT height = 0;
        UINT pitch = 0;
        std::vector<std::uint8_t> bytes;
    };
    D3DFORMAT format = D3DFMT_UNKNOWN;
    DWORD usage = 0;
    D3DPOOL pool = D3DPOOL_MANAGED;
    std::vector<Level> levels;
    std::vector<bool> locked;
    int id = 0;            // the backend's name for it
    unsigned glName = 0;   // GL texture (0 = not made yet)
    bool dirty = true;     // levels to send before the next draw
    // Sampler values last given to GL for this texture.
    int appliedMin = -1, appliedMag = -1;
    float appliedAnisotropy = -1.0f, appliedLodBias = 1e9f;
};

// A vertex or index buffer's system copy.
struct BufferData {
    bool index = false;
    DWORD usage = 0;
    DWORD fvf = 0;
    D3DPOOL pool = D3DPOOL_MANAGED;
    D3DFORMAT format = D3DFMT_VERTEXDATA;
    std::vector<std::uint8_t> bytes;
    bool locked = false;
    int id = 0;
    unsigned glName = 0;
    bool dirty = true;
    std::uint16_t maxIndex = 0; // index buffers: the largest index, known when not dirty
    bool maxIndexKnown = false;
};

// One draw, already validated: every vertex it reads lies inside the vertex data.
struct DrawCall {
    D3DPRIMITIVETYPE type = D3DPT_TRIANGLELIST;
    UINT primitiveCount = 0;
    DWORD fvf = 0;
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
    DWORD renderStates[256] = {};
    DWORD stageStates[8][32] = {};
    D3DMATRIX world{}, view{}, projection{};
    D3DVIEWPORT8 viewport;
    D3DMATERIAL8 material;
    D3DLIGHT8 lights[8];
    bool lightEnabled[8] = {};
    TextureData* textures[8] = {};
    DWORD fvf = 0;
};

class Backend {
public:
    virtual ~Backend() = default;

    // Makes the back buffer (and on first use the context) for the parameters, already complete
    // (sizes filled in). D3DERR_OUTOFVIDEOMEMORY or D3DERR_NOTAVAILABLE when that fails.
    virtual HRESULT configure(const D3DPRESENT_PARAMETERS& parameters) = 0;
    // The state changed: the next draw brings GL up to date (only what differs from its cache).
    virtual void stateChanged() = 0;
    virtual void invalidateCache() = 0;

    virtual void clear(const DeviceState& state, DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color,
                       float z) = 0;
    virtual void draw(const DeviceState& state, const DrawCall& call) = 0;
    // A text picture (white glyphs, alpha = coverage) drawn at its size with its top-left corner at
    // (x, y), clipped to clip, tinted with color.
    virtual void drawImage(const DeviceState& state, TextureData& picture, int x, int y, const RECT& clip,
                           D3DCOLOR color) = 0;
    // The back buffer's pixels now (rows top first, alpha 255).
    virtual QImage readBackBuffer() = 0;

    virtual void textureCreated(TextureData& texture) = 0;
    virtual void textureDestroyed(TextureData& texture) = 0;
    virtual void bufferCreated(BufferData& buffer) = 0;
    virtual void bufferDestroyed(BufferData& buffer) = 0;
};

} // namespace d3d
