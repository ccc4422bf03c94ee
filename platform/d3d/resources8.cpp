/*
 * Textures, their surfaces, and vertex and index buffers over data shared with the device core and
 * its backend. Locking a texture level first makes a system copy in the level's bytes, zero-filled
 * and then overwritten by the backend when it holds the pixels, and hands out a pointer into that
 * copy. Unlocking tells the backend that the level changed. A surface either forwards to a texture
 * level or stands for the device's back buffer, which is read back from the presented image into
 * its own buffer on every lock. Buffers lock a byte range of their bytes directly, and the
 * SetData/GetData helpers copy through Lock/Unlock or straight from those bytes.
 */
#include "platform/d3d/resources8.h"

#include "platform/d3d/device_core.h"
#include "platform/d3d/pixel_formats.h"

#include <cstring>
#include <new>

namespace d3d {

namespace {
// A level's pixels made anew into `into`: zeros (as the level was created), over which the backend
// writes the level's pixels when it holds them. E_OUTOFMEMORY when there is no room for them, the
// backend's failure when it holds them and cannot give them back.
HRESULT copyOfLevel(Backend& backend, TextureData& data, UINT level, std::vector<std::uint8_t>& into)
{
    // Zero-fills to the level's size; running out of memory becomes E_OUTOFMEMORY rather than an
    // exception.
    try {
        into.assign(data.levels[level].size, 0);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    // The backend overwrites the zeros only when it holds the level's pixels; its HRESULT is the
    // result.
    return backend.readTextureLevel(data, level, into.data());
}

// The level's system copy into bits, made when there is none.
HRESULT systemCopy(Backend& backend, TextureData& data, UINT level, std::uint8_t** bits)
{
    TextureData::Level& l = data.levels[level];
    // A size mismatch means there is no system copy yet, so a level is read from the backend only
    // on its first lock. Later locks reuse the same bytes, including what the caller wrote into
    // them.
    if (l.bytes.size() != l.size) {
        const HRESULT hr = copyOfLevel(backend, data, level, l.bytes);
        if (FAILED(hr)) {
            // Drops the partial copy and its storage, so the level again counts as having none and
            // the next lock tries afresh.
            std::vector<std::uint8_t>().swap(l.bytes);
            return hr;
        }
    }
    *bits = l.bytes.data();
    return D3D_OK;
}
} // namespace

Direct3DTexture8::Direct3DTexture8(std::shared_ptr<DeviceCore> core, std::shared_ptr<TextureData> data)
    : core_(std::move(core)), data_(std::move(data))
{
}

Direct3DTexture8::~Direct3DTexture8() { core_->backend().textureDestroyed(*data_); }

DWORD Direct3DTexture8::GetLevelCount() const { return static_cast<DWORD>(data_->levels.size()); }

HRESULT Direct3DTexture8::GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) const
{
    if (!desc)
        return core_->refuse(Refusal::NullPointer);
    if (level >= data_->levels.size())
        return core_->refuse(Refusal::LevelIndex);
    const TextureData::Level& l = data_->levels[level];
    desc->Format = data_->format;
    desc->Type = D3DRTYPE_SURFACE;
    desc->Usage = data_->usage;
    desc->Pool = data_->pool;
    desc->Size = static_cast<UINT>(l.size);
    desc->MultiSampleType = D3DMULTISAMPLE_NONE;
    desc->Width = l.width;
    desc->Height = l.height;
    return D3D_OK;
}

HRESULT Direct3DTexture8::GetSurfaceLevel(UINT level, Direct3DSurface8Ptr* surface)
{
    if (!surface)
        return core_->refuse(Refusal::NullPointer);
    // Cleared before the level check, so a refused call leaves the caller with no surface rather
    // than an old one.
    surface->reset();
    if (level >= data_->levels.size())
        return core_->refuse(Refusal::LevelIndex);
    *surface = std::make_shared<Direct3DSurface8>(shared_from_this(), level);
    return D3D_OK;
}

HRESULT Direct3DTexture8::LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD)
{
    if (!locked)
        return core_->refuse(Refusal::NullPointer);
    if (level >= data_->levels.size())
        return core_->refuse(Refusal::LevelIndex);
    // One lock per level at a time. The flag lives in the shared TextureData, so surfaces of that
    // level, which forward here, are bound by it too.
    if (data_->locked[level])
        return core_->refuse(Refusal::Locked);
    TextureData::Level& l = data_->levels[level];
    if (rect && !RectInside(*rect, l.width, l.height))
        return core_->refuse(Refusal::RectOutside);
    const RECT r = rect ? *rect : RECT{0, 0, static_cast<LONG>(l.width), static_cast<LONG>(l.height)};
    // Byte offset of the rectangle's top-left pixel. For example, with 4 bytes per pixel, pitch 64
    // and a rect starting at {2, 3}: 3 × 64 + 2 × 4 = 200.
    std::size_t offset = static_cast<std::size_t>(r.top) * l.pitch + static_cast<std::size_t>(r.left) * BytesPerPixel(data_->format);
    if (data_->format == D3DFMT_DXT1) {
        // Blocks are locked whole: the rectangle's edges lie on block edges or on the level's.
        const auto onBlocks = [](LONG v, UINT side) { return v % LONG(kDxt1Block) == 0 || UINT(v) == side; };
        // Example for a 6 × 6 level: {4, 0, 6, 4} is accepted because right equals the width,
        // while {4, 0, 5, 4}, or a left of 2, is refused.
        if (r.left % LONG(kDxt1Block) != 0 || r.top % LONG(kDxt1Block) != 0 || !onBlocks(r.right, l.width) ||
            !onBlocks(r.bottom, l.height))
            return core_->refuse(Refusal::RectNotOnBlocks);
        // Here pitch is a row of blocks, so the offset counts block rows and 8-byte blocks: left 8
        // and top 4 give 1 × pitch + 2 × 8.
        offset = static_cast<std::size_t>(r.top / LONG(kDxt1Block)) * l.pitch +
                 static_cast<std::size_t>(r.left / LONG(kDxt1Block)) * kDxt1BlockBytes;
    }
    std::uint8_t* bits = nullptr;
    // The system copy is made only after every refusal check, so a refused lock costs no backend
    // read, and the locked flag below is set only once the copy exists.
    const HRESULT copied = systemCopy(core_->backend(), *data_, level, &bits);
    if (FAILED(copied))
        return copied;
    data_->locked[level] = true;
    locked->Pitch = static_cast<INT>(l.pitch);
    locked->pBits = bits + offset;
    return D3D_OK;
}

HRESULT Direct3DTexture8::UnlockRect(UINT level)
{
    if (level >= data_->levels.size())
        return core_->refuse(Refusal::LevelIndex);
    if (!data_->locked[level])
        return core_->refuse(Refusal::NotLocked);
    data_->locked[level] = false;
    // The backend learns that the level's system copy may have changed; the copy itself is kept
    // for later locks and for ToImage.
    core_->backend().textureChanged(*data_, level);
    return D3D_OK;
}

Direct3DSurface8::Direct3DSurface8(Direct3DTexture8Ptr texture, UINT level) : texture_(std::move(texture)), level_(level)
{
}

Direct3DSurface8::Direct3DSurface8(std::shared_ptr<DeviceCore> backBufferOf) : backBufferOf_(std::move(backBufferOf)) {}

Direct3DSurface8::~Direct3DSurface8() = default;

const std::shared_ptr<DeviceCore>& Direct3DSurface8::device() const
{
    // A back-buffer surface holds its device directly; a level's surface reaches it through its
    // texture, which texture_ keeps alive.
    return backBufferOf_ ? backBufferOf_ : texture_->core();
}

HRESULT Direct3DSurface8::GetDesc(D3DSURFACE_DESC* desc) const
{
    if (!desc)
        return device()->refuse(Refusal::NullPointer);
    if (texture_)
        return texture_->GetLevelDesc(level_, desc);
    const D3DPRESENT_PARAMETERS& pp = backBufferOf_->parameters();
    desc->Format = pp.BackBufferFormat;
    desc->Type = D3DRTYPE_SURFACE;
    desc->Usage = D3DUSAGE_RENDERTARGET;
    desc->Pool = D3DPOOL_DEFAULT;
    // Whole pixels only, with rows packed tightly: the same width × bytes-per-pixel pitch that
    // LockRect uses.
    desc->Size = pp.BackBufferWidth * pp.BackBufferHeight * BytesPerPixel(pp.BackBufferFormat);
    desc->MultiSampleType = pp.MultiSampleType;
    desc->Width = pp.BackBufferWidth;
    desc->Height = pp.BackBufferHeight;
    return D3D_OK;
}

HRESULT Direct3DSurface8::LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags)
{
    if (texture_)
        return texture_->LockRect(level_, locked, rect, flags);
    if (!locked)
        return backBufferOf_->refuse(Refusal::NullPointer);
    if (locked_)
        return backBufferOf_->refuse(Refusal::Locked);
    D3DSURFACE_DESC desc;
    GetDesc(&desc);
    const UINT bpp = BytesPerPixel(desc.Format);
    if (rect && !RectInside(*rect, desc.Width, desc.Height))
        return backBufferOf_->refuse(Refusal::RectOutside);
    const RECT r = rect ? *rect : RECT{0, 0, static_cast<LONG>(desc.Width), static_cast<LONG>(desc.Height)};
    const UINT pitch = desc.Width * bpp;
    // Zeroed anew on every lock, so the locked bytes never carry over what was written during an
    // earlier lock.
    readBack_.assign(static_cast<std::size_t>(pitch) * desc.Height, 0);
    const QImage image = backBufferOf_->backBufferImage();
    // The image is used only when it matches the back buffer's size; otherwise the lock sees
    // zeros.
    if (image.width() == static_cast<int>(desc.Width) && image.height() == static_cast<int>(desc.Height))
        ImageToPixels(image, desc.Format, readBack_.data(), pitch);
    locked_ = true;
    locked->Pitch = static_cast<INT>(pitch);
    // Unlike a texture level there is no DXT1 case here: the offset always counts whole pixels
    // from the start of the tightly packed buffer.
    locked->pBits = readBack_.data() + static_cast<std::size_t>(r.top) * pitch + static_cast<std::size_t>(r.left) * bpp;
    return D3D_OK;
}

HRESULT Direct3DSurface8::UnlockRect()
{
    if (texture_)
        return texture_->UnlockRect(level_);
    if (!locked_)
        return backBufferOf_->refuse(Refusal::NotLocked);
    // Only the flag is cleared; readBack_ is not written to the back buffer.
    locked_ = false;
    return D3D_OK;
}

QImage Direct3DSurface8::ToImage() const
{
    if (backBufferOf_)
        return backBufferOf_->backBufferImage();
    TextureData& data = *texture_->data();
    const TextureData::Level& l = data.levels[level_];
    // A level with a system copy is drawn from it, so the picture shows what the caller wrote
    // during locks.
    if (l.bytes.size() == l.size)
        return PixelsToImage(l.bytes.data(), l.pitch, l.width, l.height, data.format);
    // Made for the picture alone: a level the backend holds stays with it.
    std::vector<std::uint8_t> bytes;
    if (FAILED(copyOfLevel(texture_->core()->backend(), data, level_, bytes)))
        return {};
    return PixelsToImage(bytes.data(), l.pitch, l.width, l.height, data.format);
}

namespace {
bool rangeInside(const BufferData& data, UINT offset, UINT size)
{
    // Summed in 64 bits so that a large offset plus size cannot wrap around a 32-bit UINT and look
    // as if it were inside.
    return std::uint64_t(offset) + size <= data.bytes.size();
}

HRESULT lockBuffer(DeviceCore& core, BufferData& data, UINT offset, UINT size, BYTE** out)
{
    if (!out)
        return core.refuse(Refusal::NullPointer);
    if (data.locked)
        return core.refuse(Refusal::Locked);
    // Checked before a size of 0 is resolved, so the subtraction below cannot go below zero; an
    // offset equal to the size is allowed.
    if (offset > data.bytes.size())
        return core.refuse(Refusal::RangeOutside);
    // A size of 0 means up to the end: locking 100 bytes at offset 40 yields 60 bytes.
    if (size == 0)
        size = static_cast<UINT>(data.bytes.size()) - offset;
    if (!rangeInside(data, offset, size))
        return core.refuse(Refusal::RangeOutside);
    data.locked = true;
    *out = data.bytes.data() + offset;
    return D3D_OK;
}

HRESULT unlockBuffer(DeviceCore& core, BufferData& data)
{
    if (!data.locked)
        return core.refuse(Refusal::NotLocked);
    data.locked = false;
    // An index buffer's cached largest index may be stale after the caller's writes, so it must be
    // worked out again.
    data.maxIndexKnown = false;
    core.backend().bufferChanged(data);
    return D3D_OK;
}

template <class Buffer>
HRESULT copyIn(const std::shared_ptr<Buffer>& buffer, UINT offset, UINT size, DWORD flags, const void* source)
{
    // A null buffer has no device whose record could take a refusal, so it returns the bare
    // result.
    if (!buffer)
        return D3DERR_INVALIDCALL;
    if (!source && size > 0)
        return buffer->core()->refuse(Refusal::NullPointer);
    // Checked before Lock, where a size of 0 would mean the whole rest of the buffer.
    if (size == 0)
        return D3D_OK;
    BYTE* bytes = nullptr;
    // Going through Lock and Unlock applies the buffer's lock and range checks and tells the
    // backend of the change.
    const HRESULT hr = buffer->Lock(offset, size, &bytes, flags);
    if (FAILED(hr))
        return hr;
    std::memcpy(bytes, source, size);
    return buffer->Unlock();
}

template <class Buffer>
HRESULT copyOut(const std::shared_ptr<Buffer>& buffer, UINT offset, UINT size, void* target)
{
    if (!buffer)
        return D3DERR_INVALIDCALL;
    DeviceCore& core = *buffer->core();
    if (!target && size > 0)
        return core.refuse(Refusal::NullPointer);
    if (size == 0)
        return D3D_OK;
    BufferData& data = buffer->data();
    // Reads straight from the bytes without locking, but not while a lock is held.
    if (data.locked)
        return core.refuse(Refusal::Locked);
    if (!rangeInside(data, offset, size))
        return core.refuse(Refusal::RangeOutside);
    std::memcpy(target, data.bytes.data() + offset, size);
    return D3D_OK;
}
} // namespace

Direct3DVertexBuffer8::Direct3DVertexBuffer8(std::shared_ptr<DeviceCore> core) : core_(std::move(core)) {}

Direct3DVertexBuffer8::~Direct3DVertexBuffer8() { core_->backend().bufferDestroyed(data_); }

HRESULT Direct3DVertexBuffer8::Lock(UINT offset, UINT size, BYTE** data, DWORD) {
    return lockBuffer(*core_, data_, offset, size, data);
}

HRESULT Direct3DVertexBuffer8::Unlock() { return unlockBuffer(*core_, data_); }

HRESULT Direct3DVertexBuffer8::GetDesc(D3DVERTEXBUFFER_DESC* desc) const
{
    if (!desc)
        return core_->refuse(Refusal::NullPointer);
    desc->Format = D3DFMT_VERTEXDATA;
    desc->Type = D3DRTYPE_VERTEXBUFFER;
    desc->Usage = data_.usage;
    desc->Pool = data_.pool;
    desc->Size = static_cast<UINT>(data_.bytes.size());
    desc->FVF = data_.fvf;
    return D3D_OK;
}

Direct3DIndexBuffer8::Direct3DIndexBuffer8(std::shared_ptr<DeviceCore> core) : core_(std::move(core)) {}

Direct3DIndexBuffer8::~Direct3DIndexBuffer8() { core_->backend().bufferDestroyed(data_); }

HRESULT Direct3DIndexBuffer8::Lock(UINT offset, UINT size, BYTE** data, DWORD) {
    return lockBuffer(*core_, data_, offset, size, data);
}

HRESULT Direct3DIndexBuffer8::Unlock() { return unlockBuffer(*core_, data_); }

HRESULT Direct3DIndexBuffer8::GetDesc(D3DINDEXBUFFER_DESC* desc) const
{
    if (!desc)
        return core_->refuse(Refusal::NullPointer);
    desc->Format = data_.format();
    desc->Type = D3DRTYPE_INDEXBUFFER;
    desc->Usage = data_.usage;
    desc->Pool = data_.pool;
    desc->Size = static_cast<UINT>(data_.bytes.size());
    return D3D_OK;
}

HRESULT D3DVertexBuffer8SetData(const Direct3DVertexBuffer8Ptr& buffer, UINT offset, UINT size, DWORD flags, const void* data)
{
    return copyIn(buffer, offset, size, flags, data);
}

HRESULT D3DVertexBuffer8GetData(const Direct3DVertexBuffer8Ptr& buffer, UINT offset, UINT size, DWORD, void* data)
{
    return copyOut(buffer, offset, size, data);
}

HRESULT D3DIndexBuffer8SetData(const Direct3DIndexBuffer8Ptr& buffer, UINT offset, UINT size, DWORD flags, const void* data)
{
    return copyIn(buffer, offset, size, flags, data);
}

HRESULT D3DIndexBuffer8GetData(const Direct3DIndexBuffer8Ptr& buffer, UINT offset, UINT size, DWORD, void* data)
{
    return copyOut(buffer, offset, size, data);
}

} // namespace d3d
