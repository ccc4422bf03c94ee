/*
 * Implements the Direct3DDevice8 calls for setup, reset, presenting, queries and creating textures
 * and buffers, as a front over a DeviceCore that it shares with every resource made on it. Refused
 * calls go through refuse, which hands the rule to the core so LastRefusal can report it and
 * returns the core's HRESULT. Reset runs through configure, which checks and fills in the
 * presentation parameters, has the core build the back buffer, attaches the present window and
 * drops the device's bindings. Each new texture or buffer gets an id from the core and is
 * announced to the backend once its data is filled in.
 */
#include "platform/d3d/device8.h"

#include "platform/d3d/device_core.h"
#include "platform/d3d/pixel_formats.h"
#include "platform/d3d/resources8.h"

#include <algorithm>

namespace d3d {

Direct3DDevice8::Direct3DDevice8(Direct3D8Ptr direct3d, std::shared_ptr<DeviceCore> core, const D3DCAPS8& caps,
                                 const D3DDISPLAYMODE& displayMode, std::vector<D3DFORMAT> textureFormats)
    : core_(std::move(core)), direct3d_(std::move(direct3d)), caps_(caps), displayMode_(displayMode),
      textureFormats_(std::move(textureFormats))
{
}

Direct3DDevice8::~Direct3DDevice8()
{
    // Resources may outlive the device object: the textures bound here go with it.
    std::fill(std::begin(core_->state().textures), std::end(core_->state().textures), nullptr);
}

HRESULT Direct3DDevice8::refuse(Refusal rule) { return core_->refuse(rule); }

Refusal Direct3DDevice8::LastRefusal() const { return core_->lastRefusal(); }

HRESULT Direct3DDevice8::configure(HWND focus, D3DPRESENT_PARAMETERS* pp)
{
    if (!pp)
        return refuse(Refusal::NullPointer);
    // Kept so that Reset can configure with the same focus window.
    focusWindow_ = focus;
    QWidget* window = pp->hDeviceWindow ? pp->hDeviceWindow : focus;
    // Only zero sides are taken from the window and written back into pp: a 0 × 600 request on a
    // 1024 × 768 window becomes 1024 × 600.
    if (pp->Windowed && (pp->BackBufferWidth == 0 || pp->BackBufferHeight == 0)) {
        if (!window)
            return refuse(Refusal::NoWindowForSize);
        const QSize size = PresentWindow::pixelSize(*window);
        if (pp->BackBufferWidth == 0)
            pp->BackBufferWidth = static_cast<UINT>(size.width());
        if (pp->BackBufferHeight == 0)
            pp->BackBufferHeight = static_cast<UINT>(size.height());
    }
    // A full-screen device gets no size from its window, so zero sides are refused here.
    if (pp->BackBufferWidth == 0 || pp->BackBufferHeight == 0)
        return refuse(Refusal::BackBufferEmpty);
    if (pp->BackBufferWidth > kLargestBackBufferSide || pp->BackBufferHeight > kLargestBackBufferSide)
        return refuse(Refusal::BackBufferTooLarge);
    if (pp->BackBufferCount > kMostBackBuffers)
        return refuse(Refusal::TooManyBackBuffers);
    if (pp->MultiSampleType != D3DMULTISAMPLE_NONE && pp->MultiSampleType != D3DMULTISAMPLE_2_SAMPLES)
        return refuse(Refusal::MultiSampleType);
    if (pp->EnableAutoDepthStencil && pp->AutoDepthStencilFormat != D3DFMT_D16)
        return refuse(Refusal::DepthFormat);
    // Defaults are filled in after the checks; a count of 0 passes the limit check and becomes 1.
    if (pp->BackBufferFormat == D3DFMT_UNKNOWN)
        pp->BackBufferFormat = displayMode_.Format;
    if (pp->BackBufferCount == 0)
        pp->BackBufferCount = 1;

    // If the core fails, the window and the device's bindings are left untouched.
    const HRESULT hr = core_->configure(*pp);
    if (FAILED(hr))
        return hr;
    window_.attach(window, !pp->Windowed);
    // After a new back buffer, no format, texture, stream or index buffer is bound and any
    // state-block recording is dropped.
    layout_ = FvfLayout{};
    for (auto& texture : textures_)
        texture.reset();
    stream_.reset();
    indices_.reset();
    streamStride_ = 0;
    baseVertex_ = 0;
    stateBlocks_.abandon();
    return D3D_OK;
}

HRESULT Direct3DDevice8::TestCooperativeLevel() { return core_->cooperativeLevel(); }

HRESULT Direct3DDevice8::Reset(D3DPRESENT_PARAMETERS* parameters)
{
    if (!parameters)
        return refuse(Refusal::NullPointer);
    if (core_->inScene())
        return refuse(Refusal::InScene);
    if (stateBlocks_.recording())
        return refuse(Refusal::RecordingStateBlock);
    // A lost device returns before configure, so the parameters are neither checked nor written
    // back.
    if (core_->cooperativeLevel() == D3DERR_DEVICELOST)
        return D3DERR_DEVICELOST;
    const HRESULT hr = configure(focusWindow_, parameters);
    // A failed reset leaves the device waiting for a successful one.
    core_->setResetPending(FAILED(hr));
    return hr;
}

HRESULT Direct3DDevice8::Present(const RECT* sourceRect, const RECT* destRect, HWND override, const void* dirty)
{
    // Any non-null argument asks for a partial present, which is refused.
    if (sourceRect || destRect || override || dirty)
        return refuse(Refusal::PartialPresent);
    if (core_->inScene())
        return refuse(Refusal::InScene);
    if (!core_->canDraw())
        return D3DERR_DEVICELOST;
    // The frame is shown first; the draw failure that was stored is then returned, and only once.
    window_.show(core_->readFrame());
    return core_->takeDrawFailure();
}

HRESULT Direct3DDevice8::GetBackBuffer(UINT index, D3DBACKBUFFER_TYPE type, Direct3DSurface8Ptr* backBuffer)
{
    if (!backBuffer)
        return refuse(Refusal::NullPointer);
    // Cleared before the checks so that a refused call leaves a null pointer.
    backBuffer->reset();
    if (type != D3DBACKBUFFER_TYPE_MONO || index >= core_->parameters().BackBufferCount)
        return refuse(Refusal::BackBufferIndex);
    *backBuffer = std::make_shared<Direct3DSurface8>(core_);
    return D3D_OK;
}

HRESULT Direct3DDevice8::GetDeviceCaps(D3DCAPS8* caps)
{
    if (!caps)
        return refuse(Refusal::NullPointer);
    *caps = caps_;
    return D3D_OK;
}

HRESULT Direct3DDevice8::GetDirect3D(Direct3D8Ptr* direct3d)
{
    if (!direct3d)
        return refuse(Refusal::NullPointer);
    *direct3d = direct3d_;
    return D3D_OK;
}

HRESULT Direct3DDevice8::GetDisplayMode(D3DDISPLAYMODE* mode)
{
    if (!mode)
        return refuse(Refusal::NullPointer);
    *mode = displayMode_;
    return D3D_OK;
}

HRESULT Direct3DDevice8::CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format,
                                       D3DPOOL pool, Direct3DTexture8Ptr* texture)
{
    if (!texture)
        return refuse(Refusal::NullPointer);
    texture->reset();
    // v & (v - 1) clears the lowest set bit, so only powers of two give 0; zero also passes but is
    // refused just below.
    const auto powerOfTwo = [](UINT v) { return (v & (v - 1)) == 0; };
    if (width == 0 || height == 0)
        return refuse(Refusal::TextureEmpty);
    if (width > caps_.MaxTextureWidth || height > caps_.MaxTextureHeight)
        return refuse(Refusal::TextureTooLarge);
    if (usage & (D3DUSAGE_RENDERTARGET | D3DUSAGE_DEPTHSTENCIL))
        return refuse(Refusal::TextureUsage);
    if (std::find(textureFormats_.begin(), textureFormats_.end(), format) == textureFormats_.end())
        return refuse(Refusal::TextureFormat);
    if ((caps_.TextureCaps & D3DPTEXTURECAPS_POW2) && (!powerOfTwo(width) || !powerOfTwo(height)))
        return refuse(Refusal::TextureNotPowerOfTwo);
    UINT chain = 1;
    // Counts levels down to 1 × 1, each side halving but never below 1: 256 × 64 gives 9 levels,
    // ending 4 × 1, 2 × 1, 1 × 1.
    for (UINT w = width, h = height; w > 1 || h > 1; w = std::max(1u, w / 2), h = std::max(1u, h / 2))
        ++chain;
    // 0 asks for the full chain, and a request longer than the chain is cut to it.
    if (levels == 0 || levels > chain)
        levels = chain;
    auto data = std::make_shared<TextureData>();
    data->format = format;
    data->usage = usage;
    data->pool = pool;
    // The levels' system copies are made as they are locked (resources8.cpp).
    UINT w = width, h = height;
    for (UINT i = 0; i < levels; ++i) {
        TextureData::Level level;
        level.width = w;
        level.height = h;
        // Pitch and row count come from the format, so block formats count block rows rather than
        // pixel rows.
        level.pitch = SurfacePitch(format, w);
        level.size = static_cast<std::size_t>(level.pitch) * SurfaceRows(format, h);
        data->levels.push_back(std::move(level));
        w = std::max(1u, w / 2);
        h = std::max(1u, h / 2);
    }
    data->locked.assign(levels, false);
    data->id = core_->newResourceId();
    // Registered only after every level and the lock flags exist.
    core_->backend().textureCreated(*data);
    *texture = std::make_shared<Direct3DTexture8>(core_, data);
    return D3D_OK;
}

namespace {
// A buffer object of length zero bytes, its data filled in; E_OUTOFMEMORY when there is no room.
template <class Buffer>
HRESULT makeBuffer(const std::shared_ptr<DeviceCore>& core, UINT length, DWORD usage, D3DPOOL pool, bool index,
                   DWORD fvf, std::shared_ptr<Buffer>* out)
{
    // A length of 0 or above kLargestBuffer is refused; the caller has already reset *out, so it
    // stays null on any failure.
    if (length == 0 || length > kLargestBuffer)
        return core->refuse(Refusal::BufferSize);
    auto buffer = std::make_shared<Buffer>(core);
    BufferData& data = buffer->data();
    if (!data.bytes.assign(length))
        return E_OUTOFMEMORY;
    data.usage = usage;
    data.pool = pool;
    data.index = index;
    data.fvf = fvf;
    data.id = core->newResourceId();
    core->backend().bufferCreated(data);
    *out = std::move(buffer);
    return D3D_OK;
}
} // namespace

HRESULT Direct3DDevice8::CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                                            Direct3DVertexBuffer8Ptr* buffer)
{
    if (!buffer)
        return refuse(Refusal::NullPointer);
    buffer->reset();
    return makeBuffer(core_, length, usage, pool, false, fvf, buffer);
}

HRESULT Direct3DDevice8::CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                           Direct3DIndexBuffer8Ptr* buffer)
{
    if (!buffer)
        return refuse(Refusal::NullPointer);
    buffer->reset();
    if (format != D3DFMT_INDEX16)
        return refuse(Refusal::IndexFormat);
    // Index buffers carry no vertex format, so their fvf is 0.
    return makeBuffer(core_, length, usage, pool, true, 0, buffer);
}

QImage Direct3DDevice8::PresentedImage() const { return window_.presented(); }

} // namespace d3d
