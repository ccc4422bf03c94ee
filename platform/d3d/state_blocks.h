#pragma once

// A device's state blocks: the Set calls made between BeginStateBlock and EndStateBlock, kept
// under a token and replayed in their order.
//
// A block costs what its calls need: every block's calls lie in one array, eight bytes each, with
// matrices, lights, materials and resource handles in pools beside it; a block that recorded
// nothing is eight bytes. A shape records one block per trilist, and may have millions.

#include "platform/d3d/d3d8_fwd.h"
#include "platform/d3d/d3d8_types.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace d3d {

class StateBlocks {
public:
    bool recording() const { return recording_; }
    void begin();
    // Keep a checked Set call in the block being recorded.
    void recordTransform(D3DTRANSFORMSTATETYPE which, const D3DMATRIX& matrix);
    void recordViewport(const D3DVIEWPORT8& viewport);
    void recordMaterial(const D3DMATERIAL8& material);
    void recordLight(DWORD index, const D3DLIGHT8& light);
    void recordLightEnable(DWORD index, BOOL enable);
    void recordRenderState(D3DRENDERSTATETYPE state, DWORD value);
    void recordTexture(DWORD stage, const Direct3DTexture8Ptr& texture);
    void recordStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value);
    void recordVertexShader(DWORD fvf);
    void recordStreamSource(const Direct3DVertexBuffer8Ptr& buffer, UINT stride);
    void recordIndices(const Direct3DIndexBuffer8Ptr& buffer, UINT baseVertex);
    // Ends the recording; the block's token, never 0.
    DWORD end();
    // Drops the block being recorded, if any.
    void abandon();

    // Repeats the block's calls on device; false when no block has the token.
    bool apply(DWORD token, Direct3DDevice8& device) const;
    // Drops the block (and what its calls hold); its token may name a later block.
    bool remove(DWORD token);
    // Drops every block.
    void clear();

private:
    enum class Kind : std::uint8_t {
        RenderState,
        StageState,
        LightEnable,
        VertexShader,
        Transform,
        Viewport,
        Material,
        Light,
        Texture,
        StreamSource,
        Indices,
    };
    // One Set call: its small arguments in place, a larger one (or a handle) as its place in a pool.
    struct Call {
        Kind kind;
        std::uint8_t index;  // stage or light
        std::uint16_t type;  // render state, stage state or transform
        std::uint32_t value; // the value, or the pool place
    };
    struct Block {
        std::uint32_t first = 0;
        std::uint32_t count = kFree;
    };
    static constexpr std::uint32_t kFree = ~0u;

    // Values kept for calls, their places taken up again once released.
    template <class T>
    class Pool {
    public:
        std::uint32_t add(T value);
        const T& operator[](std::uint32_t place) const { return items_[place]; }
        void release(std::uint32_t place);
        void clear();

    private:
        std::vector<T> items_;
        std::vector<std::uint32_t> free_;
    };

    void add(Kind kind, std::uint8_t index, std::uint16_t type, std::uint32_t value);
    void release(const Call& call);
    const Block* find(DWORD token) const;
    // Moves the blocks' calls together once most of the array is calls of removed blocks.
    void compact();

    std::vector<Call> calls_;
    std::vector<Block> blocks_; // by token - 1
    std::vector<DWORD> freeTokens_;
    std::size_t removedCalls_ = 0;
    bool recording_ = false;
    std::size_t recordingFrom_ = 0;
    Pool<D3DMATRIX> matrices_;
    Pool<D3DVIEWPORT8> viewports_;
    Pool<D3DMATERIAL8> materials_;
    Pool<D3DLIGHT8> lights_;
    Pool<Direct3DTexture8Ptr> textures_;
    Pool<std::pair<Direct3DVertexBuffer8Ptr, UINT>> streams_;
    Pool<std::pair<Direct3DIndexBuffer8Ptr, UINT>> indices_;
};

} // namespace d3d
