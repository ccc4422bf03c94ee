#include "platform/d3d/device8.h"

#include "platform/d3d/device_core.h"
#include "platform/d3d/direct3d8.h"
#include "platform/d3d/gl_mapping.h"
#include "platform/d3d/resources8.h"

namespace d3d {

namespace {
constexpr UINT kMaxBufferBytes = 64u << 20;
constexpr DWORD kStages = 8;
constexpr DWORD kLights = 8;
} // namespace

// While a state block is being recorded, a Set call is kept (after its arguments are checked)
// instead of being carried out.
#define D3D_RECORD_OR_APPLY(call)                                                                            \
    if (core_->recording) {                                                                                  \
        core_->recording->calls.push_back(call);                                                             \
        return D3D_OK;                                                                                       \
    }

Direct3DDevice8::Direct3DDevice8(std::shared_ptr<DeviceCore> core) : core_(std::move(core)) {}

Direct3DDevice8::~Direct3DDevice8()
{
    // Resources may outlive the device object; what the device state holds would keep the core
    // alive through them, so it is dropped here. A full-screen window is shown normally again.
    core_->releaseState();
    if (core_->fullScreenWindow)
        core_->fullScreenWindow->showNormal();
    core_->fullScreenWindow = nullptr;
}

HRESULT Direct3DDevice8::TestCooperativeLevel() { return core_->cooperativeLevel(); }

HRESULT Direct3DDevice8::Reset(D3DPRESENT_PARAMETERS* parameters)
{
    if (!parameters || core_->inScene || core_->recording)
        return D3DERR_INVALIDCALL;
    const HRESULT level = core_->cooperativeLevel();
    if (level == D3DERR_DEVICELOST)
        return D3DERR_DEVICELOST;
    if (core_->hooks && !core_->hooks->resetResults.empty()) {
        const HRESULT planned = core_->hooks->resetResults.front();
        core_->hooks->resetResults.pop_front();
        if (FAILED(planned)) {
            core_->resetPending = true;
            return planned;
        }
    }
    const HRESULT hr = core_->configure(core_->focusWindow, parameters);
    if (FAILED(hr)) {
        // A failed reset leaves the device waiting for a successful one.
        core_->resetPending = true;
        return hr;
    }
    core_->resetPending = false;
    if (core_->hooks) {
        if (core_->hooks->cooperativeLevel == D3DERR_DEVICENOTRESET)
            core_->hooks->cooperativeLevel = D3D_OK;
        core_->hooks->resets.push_back(*parameters);
    }
    return D3D_OK;
}

HRESULT Direct3DDevice8::Present(const RECT* sourceRect, const RECT* destRect, HWND override, const void* dirty)
{
    if (sourceRect || destRect || override || dirty || core_->inScene)
        return D3DERR_INVALIDCALL;
    if (!core_->canDraw())
        return D3DERR_DEVICELOST;
    core_->showPresented(core_->backend->readBackBuffer());
    return D3D_OK;
}

HRESULT Direct3DDevice8::GetBackBuffer(UINT index, D3DBACKBUFFER_TYPE type, Direct3DSurface8Ptr* backBuffer)
{
    if (!backBuffer)
        return D3DERR_INVALIDCALL;
    backBuffer->reset();
    if (type != D3DBACKBUFFER_TYPE_MONO || index >= core_->parameters.BackBufferCount)
        return D3DERR_INVALIDCALL;
    *backBuffer = std::make_shared<Direct3DSurface8>(core_);
    return D3D_OK;
}

HRESULT Direct3DDevice8::GetDeviceCaps(D3DCAPS8* caps)
{
    if (!caps)
        return D3DERR_INVALIDCALL;
    *caps = core_->caps;
    return D3D_OK;
}

HRESULT Direct3DDevice8::GetDirect3D(Direct3D8Ptr* direct3d)
{
    if (!direct3d)
        return D3DERR_INVALIDCALL;
    *direct3d = core_->direct3d;
    return D3D_OK;
}

HRESULT Direct3DDevice8::GetDisplayMode(D3DDISPLAYMODE* mode)
{
    if (!mode)
        return D3DERR_INVALIDCALL;
    *mode = core_->displayMode;
    return D3D_OK;
}

HRESULT Direct3DDevice8::CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format,
                                       D3DPOOL pool, Direct3DTexture8Ptr* texture)
{
    if (!texture)
        return D3DERR_INVALIDCALL;
    texture->reset();
    const D3DCAPS8& caps = core_->caps;
    const auto powerOfTwo = [](UINT v) { return (v & (v - 1)) == 0; };
    if (width == 0 || height == 0 || width > caps.MaxTextureWidth || height > caps.MaxTextureHeight ||
        (usage & (D3DUSAGE_RENDERTARGET | D3DUSAGE_DEPTHSTENCIL)) || !gl::TextureFormatOf(format).supported ||
        ((caps.TextureCaps & D3DPTEXTURECAPS_POW2) && (!powerOfTwo(width) || !powerOfTwo(height))))
        return D3DERR_INVALIDCALL;
    UINT chain = 1;
    for (UINT w = width, h = height; w > 1 || h > 1; w = std::max(1u, w / 2), h = std::max(1u, h / 2))
        ++chain;
    if (levels == 0 || levels > chain)
        levels = chain;
    auto data = std::make_shared<TextureData>();
    data->format = format;
    data->usage = usage;
    data->pool = pool;
    try {
        UINT w = width, h = height;
        for (UINT i = 0; i < levels; ++i) {
            TextureData::Level level;
            level.width = w;
            level.height = h;
            level.pitch = w * BytesPerPixel(format);
            level.bytes.assign(static_cast<std::size_t>(level.pitch) * h, 0);
            data->levels.push_back(std::move(level));
            w = std::max(1u, w / 2);
            h = std::max(1u, h / 2);
        }
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    data->locked.assign(levels, false);
    data->id = core_->nextResourceId++;
    core_->backend->textureCreated(*data);
    *texture = std::make_shared<Direct3DTexture8>(core_, data);
    return D3D_OK;
}

namespace {
HRESULT makeBuffer(DeviceCore& core, UINT length, DWORD usage, D3DPOOL pool, std::shared_ptr<BufferData>* out)
{
    if (length == 0 || length > kMaxBufferBytes)
        return D3DERR_INVALIDCALL;
    auto data = std::make_shared<BufferData>();
    try {
        data->bytes.assign(length, 0);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    data->usage = usage;
    data->pool = pool;
    data->id = core.nextResourceId++;
    *out = data;
    return D3D_OK;
}
} // namespace

HRESULT Direct3DDevice8::CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                                            Direct3DVertexBuffer8Ptr* buffer)
{
    if (!buffer)
        return D3DERR_INVALIDCALL;
    buffer->reset();
    std::shared_ptr<BufferData> data;
    const HRESULT hr = makeBuffer(*core_, length, usage, pool, &data);
    if (FAILED(hr))
        return hr;
    data->fvf = fvf;
    core_->backend->bufferCreated(*data);
    *buffer = std::make_shared<Direct3DVertexBuffer8>(core_, data);
    return D3D_OK;
}

HRESULT Direct3DDevice8::CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                           Direct3DIndexBuffer8Ptr* buffer)
{
    if (!buffer)
        return D3DERR_INVALIDCALL;
    buffer->reset();
    if (format != D3DFMT_INDEX16)
        return D3DERR_INVALIDCALL;
    std::shared_ptr<BufferData> data;
    const HRESULT hr = makeBuffer(*core_, length, usage, pool, &data);
    if (FAILED(hr))
        return hr;
    data->index = true;
    data->format = format;
    core_->backend->bufferCreated(*data);
    *buffer = std::make_shared<Direct3DIndexBuffer8>(core_, data);
    return D3D_OK;
}

HRESULT Direct3DDevice8::BeginScene()
{
    if (core_->inScene)
        return D3DERR_INVALIDCALL;
    core_->inScene = true;
    return D3D_OK;
}

HRESULT Direct3DDevice8::EndScene()
{
    if (!core_->inScene)
        return D3DERR_INVALIDCALL;
    core_->inScene = false;
    return D3D_OK;
}

HRESULT Direct3DDevice8::Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z, DWORD)
{
    if ((count > 0 && !rects) || (flags & ~(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)) ||
        (flags & D3DCLEAR_STENCIL) || ((flags & D3DCLEAR_ZBUFFER) && !core_->parameters.EnableAutoDepthStencil) ||
        z < 0.0f || z > 1.0f)
        return D3DERR_INVALIDCALL;
    if (core_->canDraw() && flags)
        core_->backend->clear(core_->state, count, rects, flags, color, z);
    return D3D_OK;
}

HRESULT Direct3DDevice8::SetTransform(D3DTRANSFORMSTATETYPE which, const D3DMATRIX* matrix)
{
    if (!matrix || (which != D3DTS_WORLD && which != D3DTS_VIEW && which != D3DTS_PROJECTION))
        return D3DERR_INVALIDCALL;
    const D3DMATRIX m = *matrix;
    D3D_RECORD_OR_APPLY(([which, m](Direct3DDevice8& d) { d.SetTransform(which, &m); }))
    DeviceState& s = core_->state;
    (which == D3DTS_WORLD ? s.world : which == D3DTS_VIEW ? s.view : s.projection) = m;
    core_->backend->stateChanged();
    return D3D_OK;
}

HRESULT Direct3DDevice8::GetTransform(D3DTRANSFORMSTATETYPE which, D3DMATRIX* matrix)
{
    if (!matrix || (which != D3DTS_WORLD && which != D3DTS_VIEW && which != D3DTS_PROJECTION))
        return D3DERR_INVALIDCALL;
    const DeviceState& s = core_->state;
    *matrix = which == D3DTS_WORLD ? s.world : which == D3DTS_VIEW ? s.view : s.projection;
    return D3D_OK;
}

HRESULT Direct3DDevice8::SetViewport(const D3DVIEWPORT8* viewport)
{
    if (!viewport)
        return D3DERR_INVALIDCALL;
    const D3DVIEWPORT8 v = *viewport;
    const D3DPRESENT_PARAMETERS& pp = core_->parameters;
    if (v.Width == 0 || v.Height == 0 || std::uint64_t(v.X) + v.Width > pp.BackBufferWidth ||
        std::uint64_t(v.Y) + v.Height > pp.BackBufferHeight || !(v.MinZ >= 0.0f && v.MinZ <= 1.0f) ||
        !(v.MaxZ >= 0.0f && v.MaxZ <= 1.0f))
        return D3DERR_INVALIDCALL;
    D3D_RECORD_OR_APPLY(([v](Direct3DDevice8& d) { d.SetViewport(&v); }))
    core_->state.viewport = v;
    core_->backend->stateChanged();
    return D3D_OK;
}

HRESULT Direct3DDevice8::GetViewport(D3DVIEWPORT8* viewport)
{
    if (!viewport)
        return D3DERR_INVALIDCALL;
    *viewport = core_->state.viewport;
    return D3D_OK;
}

HRESULT Direct3DDevice8::SetMaterial(const D3DMATERIAL8* material)
{
    if (!material)
        return D3DERR_INVALIDCALL;
    const D3DMATERIAL8 m = *material;
    D3D_RECORD_OR_APPLY(([m](Direct3DDevice8& d) { d.SetMaterial(&m); }))
    core_->state.material = m;
    core_->backend->stateChanged();
    return D3D_OK;
}

HRESULT Direct3DDevice8::GetMaterial(D3DMATERIAL8* material)
{
    if (!material)
        return D3DERR_INVALIDCALL;
    *material = core_->state.material;
    return D3D_OK;
}

HRESULT Direct3DDevice8::SetLight(DWORD index, const D3DLIGHT8* light)
{
    if (!light || index >= kLights || light->Type < D3DLIGHT_POINT || light->Type > D3DLIGHT_DIRECTIONAL)
        return D3DERR_INVALIDCALL;
    const D3DLIGHT8 l = *light;
    D3D_RECORD_OR_APPLY(([index, l](Direct3DDevice8& d) { d.SetLight(index, &l); }))
    core_->state.lights[index] = l;
    core_->backend->stateChanged();
    return D3D_OK;
}

HRESULT Direct3DDevice8::GetLight(DWORD index, D3DLIGHT8* light)
{
    if (!light || index >= kLights)
        return D3DERR_INVALIDCALL;
    *light = core_->state.lights[index];
    return D3D_OK;
}

HRESULT Direct3DDevice8::LightEnable(DWORD index, BOOL enable)
{
    if (index >= kLights)
        return D3DERR_INVALIDCALL;
    D3D_RECORD_OR_APPLY(([index, enable](Direct3DDevice8& d) { d.LightEnable(index, enable); }))
    core_->state.lightEnabled[index] = enable != FALSE;
    core_->backend->stateChanged();
    return D3D_OK;
}

HRESULT Direct3DDevice8::GetLightEnable(DWORD index, BOOL* enable)
{
    if (!enable || index >= kLights)
        return D3DERR_INVALIDCALL;
    *enable = core_->state.lightEnabled[index] ? TRUE : FALSE;
    return D3D_OK;
}

HRESULT Direct3DDevice8::SetRenderState(D3DRENDERSTATETYPE which, DWORD value)
{
    if (which >= 256)
        return D3DERR_INVALIDCALL;
    D3D_RECORD_OR_APPLY(([which, value](Direct3DDevice8& d) { d.SetRenderState(which, value); }))
    core_->state.renderStates[which] = value;
    core_->backend->stateChanged();
    return D3D_OK;
}

HRESULT Direct3DDevice8::GetRenderState(D3DRENDERSTATETYPE which, DWORD* value)
{
    if (!value || which >= 256)
        return D3DERR_INVALIDCALL;
    *value = core_->state.renderStates[which];
    return D3D_OK;
}

HRESULT Direct3DDevice8::SetTexture(DWORD stage, const Direct3DTexture8Ptr& texture)
{
    if (stage >= kStages || (texture && texture->core() != core_))
        return D3DERR_INVALIDCALL;
    D3D_RECORD_OR_APPLY(([stage, texture](Direct3DDevice8& d) { d.SetTexture(stage, texture); }))
    core_->textures[stage] = texture;
    core_->state.textures[stage] = texture ? texture->data().get() : nullptr;
    core_->backend->stateChanged();
    return D3D_OK;
}

HRESULT Direct3DDevice8::GetTexture(DWORD stage, Direct3DTexture8Ptr* texture)
{
    if (!texture || stage >= kStages)
        return D3DERR_INVALIDCALL;
    *texture = core_->textures[stage];
    return D3D_OK;
}

HRESULT Direct3DDevice8::SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value)
{
    if (stage >= kStages || type >= 32)
        return D3DERR_INVALIDCALL;
    D3D_RECORD_OR_APPLY(([stage, type, value](Direct3DDevice8& d) { d.SetTextureStageState(stage, type, value); }))
    core_->state.stageStates[stage][type] = value;
    core_->backend->stateChanged();
    return D3D_OK;
}

HRESULT Direct3DDevice8::GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value)
{
    if (!value || stage >= kStages || type >= 32)
        return D3DERR_INVALIDCALL;
    *value = core_->state.stageStates[stage][type];
    return D3D_OK;
}

HRESULT Direct3DDevice8::SetVertexShader(DWORD fvf)
{
    if (!gl::LayoutOf(fvf).valid)
        return D3DERR_INVALIDCALL;
    D3D_RECORD_OR_APPLY(([fvf](Direct3DDevice8& d) { d.SetVertexShader(fvf); }))
    core_->state.fvf = fvf;
    core_->backend->stateChanged();
    return D3D_OK;
}

HRESULT Direct3DDevice8::GetVertexShader(DWORD* fvf)
{
    if (!fvf)
        return D3DERR_INVALIDCALL;
    *fvf = core_->state.fvf;
    return D3D_OK;
}

HRESULT Direct3DDevice8::SetStreamSource(UINT stream, const Direct3DVertexBuffer8Ptr& buffer, UINT stride)
{
    if (stream != 0 || (buffer && (buffer->core() != core_ || stride == 0)))
        return D3DERR_INVALIDCALL;
    D3D_RECORD_OR_APPLY(([buffer, stride](Direct3DDevice8& d) { d.SetStreamSource(0, buffer, stride); }))
    core_->stream = buffer;
    core_->streamStride = stride;
    return D3D_OK;
}

HRESULT Direct3DDevice8::SetIndices(const Direct3DIndexBuffer8Ptr& buffer, UINT baseVertexIndex)
{
    if (buffer && buffer->core() != core_)
        return D3DERR_INVALIDCALL;
    D3D_RECORD_OR_APPLY(([buffer, baseVertexIndex](Direct3DDevice8& d) { d.SetIndices(buffer, baseVertexIndex); }))
    core_->indices = buffer;
    core_->baseVertex = baseVertexIndex;
    return D3D_OK;
}

namespace {
// Checks the parts of a draw that do not depend on its kind; fills fvf, stride and layout.
HRESULT checkDraw(const DeviceCore& core, D3DPRIMITIVETYPE type, UINT primitiveCount, gl::FvfLayout* layout)
{
    if (!core.inScene || gl::VertexCount(type, 1) == 0)
        return D3DERR_INVALIDCALL;
    *layout = gl::LayoutOf(core.state.fvf);
    if (!layout->valid || core.state.fvf == 0)
        return D3DERR_INVALIDCALL;
    (void)primitiveCount;
    return D3D_OK;
}
} // namespace

HRESULT Direct3DDevice8::DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount)
{
    gl::FvfLayout layout;
    HRESULT hr = checkDraw(*core_, type, primitiveCount, &layout);
    if (FAILED(hr))
        return hr;
    if (!core_->stream || core_->streamStride < layout.stride || core_->stream->data()->locked)
        return D3DERR_INVALIDCALL;
    const BufferData& vb = *core_->stream->data();
    const std::uint64_t vertexCount = vb.bytes.size() / core_->streamStride;
    const UINT count = gl::VertexCount(type, primitiveCount);
    if (std::uint64_t(startVertex) + count > vertexCount)
        return D3DERR_INVALIDCALL;
    if (count == 0 || !core_->canDraw())
        return D3D_OK;
    DrawCall call;
    call.type = type;
    call.primitiveCount = primitiveCount;
    call.fvf = core_->state.fvf;
    call.stride = core_->streamStride;
    call.vertices = core_->stream->data().get();
    call.startVertex = startVertex;
    core_->backend->draw(core_->state, call);
    return D3D_OK;
}

HRESULT Direct3DDevice8::DrawIndexedPrimitive(D3DPRIMITIVETYPE type, UINT minIndex, UINT numVertices,
                                              UINT startIndex, UINT primitiveCount)
{
    gl::FvfLayout layout;
    HRESULT hr = checkDraw(*core_, type, primitiveCount, &layout);
    if (FAILED(hr))
        return hr;
    if (!core_->stream || !core_->indices || core_->streamStride < layout.stride || core_->stream->data()->locked ||
        core_->indices->data()->locked)
        return D3DERR_INVALIDCALL;
    const BufferData& vb = *core_->stream->data();
    BufferData& ib = *core_->indices->data();
    const std::uint64_t vertexCount = vb.bytes.size() / core_->streamStride;
    const UINT count = gl::VertexCount(type, primitiveCount);
    const std::uint64_t indexCount = ib.bytes.size() / 2;
    if (std::uint64_t(startIndex) + count > indexCount)
        return D3DERR_INVALIDCALL;
    // Every index the draw reads must name a vertex of the stream: the buffer's largest index
    // settles it at once; otherwise the drawn range is looked at.
    if (!ib.maxIndexKnown) {
        std::uint16_t largest = 0;
        for (std::size_t i = 0; i + 1 < ib.bytes.size(); i += 2)
            largest = std::max<std::uint16_t>(largest, static_cast<std::uint16_t>(ib.bytes[i] | (ib.bytes[i + 1] << 8)));
        ib.maxIndex = largest;
        ib.maxIndexKnown = true;
    }
    if (std::uint64_t(core_->baseVertex) + ib.maxIndex >= vertexCount) {
        for (UINT i = 0; i < count; ++i) {
            const std::size_t at = (std::size_t(startIndex) + i) * 2;
            const unsigned index = ib.bytes[at] | (ib.bytes[at + 1] << 8);
            if (std::uint64_t(core_->baseVertex) + index >= vertexCount)
                return D3DERR_INVALIDCALL;
        }
    }
    if (count == 0 || !core_->canDraw())
        return D3D_OK;
    DrawCall call;
    call.type = type;
    call.primitiveCount = primitiveCount;
    call.fvf = core_->state.fvf;
    call.stride = core_->streamStride;
    call.vertices = core_->stream->data().get();
    call.indices = &ib;
    call.baseVertex = core_->baseVertex;
    call.minIndex = minIndex;
    call.numVertices = numVertices;
    call.startIndex = startIndex;
    core_->backend->draw(core_->state, call);
    return D3D_OK;
}

HRESULT Direct3DDevice8::DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* vertices, UINT stride)
{
    gl::FvfLayout layout;
    HRESULT hr = checkDraw(*core_, type, primitiveCount, &layout);
    if (FAILED(hr))
        return hr;
    if (!vertices || stride < layout.stride)
        return D3DERR_INVALIDCALL;
    // Direct3D leaves stream 0 unset after a draw from user memory.
    core_->stream.reset();
    core_->streamStride = 0;
    if (primitiveCount == 0 || !core_->canDraw())
        return D3D_OK;
    DrawCall call;
    call.type = type;
    call.primitiveCount = primitiveCount;
    call.fvf = core_->state.fvf;
    call.stride = stride;
    call.userVertices = vertices;
    core_->backend->draw(core_->state, call);
    return D3D_OK;
}

HRESULT Direct3DDevice8::BeginStateBlock()
{
    if (core_->recording)
        return D3DERR_INVALIDCALL;
    core_->recording = std::make_unique<StateBlock>();
    return D3D_OK;
}

HRESULT Direct3DDevice8::EndStateBlock(DWORD* token)
{
    if (!token || !core_->recording)
        return D3DERR_INVALIDCALL;
    *token = core_->nextStateBlock++;
    core_->stateBlocks[*token] = std::move(*core_->recording);
    core_->recording.reset();
    return D3D_OK;
}

HRESULT Direct3DDevice8::ApplyStateBlock(DWORD token)
{
    const auto it = core_->stateBlocks.find(token);
    if (it == core_->stateBlocks.end() || core_->recording)
        return D3DERR_INVALIDCALL;
    // Replayed Set calls cannot record or delete blocks, so the block stays in place meanwhile.
    for (const auto& call : it->second.calls)
        call(*this);
    return D3D_OK;
}

HRESULT Direct3DDevice8::DeleteStateBlock(DWORD token)
{
    if (core_->recording || core_->stateBlocks.erase(token) == 0)
        return D3DERR_INVALIDCALL;
    return D3D_OK;
}

QImage Direct3DDevice8::PresentedImage() const { return core_->presented; }

void Direct3DDevice8::InvalidateStateCache() { core_->backend->invalidateCache(); }

} // namespace d3d
