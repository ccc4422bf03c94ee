#pragma once

// Textures, their surfaces, the back buffer surface, vertex and index buffers. All are managed:
// they survive a lost or reset device, through a system copy of their own or, for a texture level
// the backend took over (backend.h), through the backend's. They keep their device alive.

#include "platform/d3d/buffer_data.h"
#include "platform/d3d/d3d8_fwd.h"
#include "platform/d3d/d3d8_results.h"
#include "platform/d3d/d3d8_types.h"

#include <QImage>
#include <vector>

namespace d3d {

class DeviceCore;
struct TextureData;

class Direct3DTexture8 : public std::enable_shared_from_this<Direct3DTexture8> {
public:
    Direct3DTexture8(std::shared_ptr<DeviceCore> core, std::shared_ptr<TextureData> data);
    ~Direct3DTexture8();
    Direct3DTexture8(const Direct3DTexture8&) = delete;
    Direct3DTexture8& operator=(const Direct3DTexture8&) = delete;

    DWORD GetLevelCount() const;
    HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) const;
    HRESULT GetSurfaceLevel(UINT level, Direct3DSurface8Ptr* surface);
    // Rows top first, Pitch bytes apart, pixels in the texture's format (little-endian words);
    // DXT1: rows of blocks, and a rectangle on block edges (or the level's edges).
    // A rectangle locks part of the level; the whole level is sent to the device at UnlockRect.
    // E_OUTOFMEMORY when there is no room for the level's system copy; the backend's failure when it
    // holds the level alone and cannot give it back (the level stays with it, unlocked).
    HRESULT LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags);
    HRESULT UnlockRect(UINT level);

    const std::shared_ptr<TextureData>& data() const { return data_; }
    const std::shared_ptr<DeviceCore>& core() const { return core_; }

private:
    std::shared_ptr<DeviceCore> core_;
    std::shared_ptr<TextureData> data_;
};

// A texture level, or the back buffer (read from the device when locked; writes are not sent back).
class Direct3DSurface8 {
public:
    Direct3DSurface8(Direct3DTexture8Ptr texture, UINT level);
    explicit Direct3DSurface8(std::shared_ptr<DeviceCore> backBufferOf);
    ~Direct3DSurface8();
    Direct3DSurface8(const Direct3DSurface8&) = delete;
    Direct3DSurface8& operator=(const Direct3DSurface8&) = delete;

    HRESULT GetDesc(D3DSURFACE_DESC* desc) const;
    HRESULT LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags);
    HRESULT UnlockRect();

    // Beyond Direct3D: the surface's pixels as a 32-bit image (alpha kept), for saving.
    QImage ToImage() const;
    // The texture a level surface belongs to (empty for the back buffer), and its level.
    const Direct3DTexture8Ptr& texture() const { return texture_; }
    UINT level() const { return level_; }
    bool isBackBuffer() const { return backBufferOf_ != nullptr; }
    const std::shared_ptr<DeviceCore>& device() const;

private:
    Direct3DTexture8Ptr texture_;
    UINT level_ = 0;
    std::shared_ptr<DeviceCore> backBufferOf_;
    std::vector<std::uint8_t> readBack_;
    bool locked_ = false;
};

// Buffers hold their data in themselves (one allocation each); the device fills it in at creation.
class Direct3DVertexBuffer8 {
public:
    explicit Direct3DVertexBuffer8(std::shared_ptr<DeviceCore> core);
    ~Direct3DVertexBuffer8();
    Direct3DVertexBuffer8(const Direct3DVertexBuffer8&) = delete;
    Direct3DVertexBuffer8& operator=(const Direct3DVertexBuffer8&) = delete;

    // size 0 locks from offset to the end. The whole buffer is sent to the device at Unlock.
    HRESULT Lock(UINT offset, UINT size, BYTE** data, DWORD flags);
    HRESULT Unlock();
    HRESULT GetDesc(D3DVERTEXBUFFER_DESC* desc) const;

    BufferData& data() { return data_; }
    const BufferData& data() const { return data_; }
    const std::shared_ptr<DeviceCore>& core() const { return core_; }

private:
    std::shared_ptr<DeviceCore> core_;
    BufferData data_;
};

class Direct3DIndexBuffer8 {
public:
    explicit Direct3DIndexBuffer8(std::shared_ptr<DeviceCore> core);
    ~Direct3DIndexBuffer8();
    Direct3DIndexBuffer8(const Direct3DIndexBuffer8&) = delete;
    Direct3DIndexBuffer8& operator=(const Direct3DIndexBuffer8&) = delete;

    HRESULT Lock(UINT offset, UINT size, BYTE** data, DWORD flags);
    HRESULT Unlock();
    HRESULT GetDesc(D3DINDEXBUFFER_DESC* desc) const;

    BufferData& data() { return data_; }
    const BufferData& data() const { return data_; }
    const std::shared_ptr<DeviceCore>& core() const { return core_; }

private:
    std::shared_ptr<DeviceCore> core_;
    BufferData data_;
};

// Copies size bytes into or out of a buffer at offset (Lock, copy, Unlock); a range beyond the
// buffer is an invalid call.
HRESULT D3DVertexBuffer8SetData(const Direct3DVertexBuffer8Ptr& buffer, UINT offset, UINT size, DWORD flags,
                                const void* data);
HRESULT D3DVertexBuffer8GetData(const Direct3DVertexBuffer8Ptr& buffer, UINT offset, UINT size, DWORD flags,
                                void* data);
HRESULT D3DIndexBuffer8SetData(const Direct3DIndexBuffer8Ptr& buffer, UINT offset, UINT size, DWORD flags,
                               const void* data);
HRESULT D3DIndexBuffer8GetData(const Direct3DIndexBuffer8Ptr& buffer, UINT offset, UINT size, DWORD flags,
                               void* data);

} // namespace d3d
