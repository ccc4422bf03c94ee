#include "platform/d3d/device8.h"

#include "platform/d3d/device_core.h"
#include "platform/d3d/resources8.h"
#include "platform/d3d/vertex_format.h"

// The device's state: transforms, viewport, material, lights, render and texture-stage states,
// what it draws from, and state blocks.
namespace d3d {

// While a state block is being recorded, a Set call is kept (after its arguments are checked)
// instead of being carried out.
#define D3D_RECORD_OR_APPLY(recordCall)                                                                      \
    if (stateBlocks_.recording()) {                                                                          \
        stateBlocks_.recordCall;                                                                             \
        return D3D_OK;                                                                                       \
    }

namespace {
bool knownTransform(D3DTRANSFORMSTATETYPE which)
{
    return which == D3DTS_WORLD || which == D3DTS_VIEW || which == D3DTS_PROJECTION;
}

D3DMATRIX& transformOf(DeviceState& s, D3DTRANSFORMSTATETYPE which)
{
    return which == D3DTS_WORLD ? s.world : which == D3DTS_VIEW ? s.view : s.projection;
}

bool inUnitRange(float v) { return v >= 0.0f && v <= 1.0f; }
} // namespace

HRESULT Direct3DDevice8::SetTransform(D3DTRANSFORMSTATETYPE which, const D3DMATRIX* matrix)
{
    if (!matrix)
        return refuse(Refusal::NullPointer);
    if (!knownTransform(which))
        return refuse(Refusal::TransformType);
    const D3DMATRIX m = *matrix;
    D3D_RECORD_OR_APPLY(recordTransform(which, m))
    transformOf(core_->state(), which) = m;
    return D3D_OK;
}

HRESULT Direct3DDevice8::GetTransform(D3DTRANSFORMSTATETYPE which, D3DMATRIX* matrix)
{
    if (!matrix)
        return refuse(Refusal::NullPointer);
    if (!knownTransform(which))
        return refuse(Refusal::TransformType);
    *matrix = transformOf(core_->state(), which);
    return D3D_OK;
}

HRESULT Direct3DDevice8::SetViewport(const D3DVIEWPORT8* viewport)
{
    if (!viewport)
        return refuse(Refusal::NullPointer);
    const D3DVIEWPORT8 v = *viewport;
    const D3DPRESENT_PARAMETERS& pp = core_->parameters();
    if (v.Width == 0 || v.Height == 0)
        return refuse(Refusal::ViewportEmpty);
    if (std::uint64_t(v.X) + v.Width > pp.BackBufferWidth || std::uint64_t(v.Y) + v.Height > pp.BackBufferHeight)
        return refuse(Refusal::ViewportOutside);
    if (!inUnitRange(v.MinZ) || !inUnitRange(v.MaxZ))
        return refuse(Refusal::ViewportDepth);
    D3D_RECORD_OR_APPLY(recordViewport(v))
    core_->state().viewport = v;
    return D3D_OK;
}

HRESULT Direct3DDevice8::GetViewport(D3DVIEWPORT8* viewport)
{
    if (!viewport)
        return refuse(Refusal::NullPointer);
    *viewport = core_->state().viewport;
    return D3D_OK;
}

HRESULT Direct3DDevice8::SetMaterial(const D3DMATERIAL8* material)
{
    if (!material)
        return refuse(Refusal::NullPointer);
    const D3DMATERIAL8 m = *material;
    D3D_RECORD_OR_APPLY(recordMaterial(m))
    core_->state().material = m;
    return D3D_OK;
}

HRESULT Direct3DDevice8::GetMaterial(D3DMATERIAL8* material)
{
    if (!material)
        return refuse(Refusal::NullPointer);
    *material = core_->state().material;
    return D3D_OK;
}

HRESULT Direct3DDevice8::SetLight(DWORD index, const D3DLIGHT8* light)
{
    if (!light)
        return refuse(Refusal::NullPointer);
    if (index >= kLights)
        return refuse(Refusal::LightIndex);
    if (light->Type < D3DLIGHT_POINT || light->Type > D3DLIGHT_DIRECTIONAL)
        return refuse(Refusal::LightType);
    const D3DLIGHT8 l = *light;
    D3D_RECORD_OR_APPLY(recordLight(index, l))
    core_->state().lights[index] = l;
    return D3D_OK;
}

HRESULT Direct3DDevice8::GetLight(DWORD index, D3DLIGHT8* light)
{
    if (!light)
        return refuse(Refusal::NullPointer);
    if (index >= kLights)
        return refuse(Refusal::LightIndex);
    *light = core_->state().lights[index];
    return D3D_OK;
}

HRESULT Direct3DDevice8::LightEnable(DWORD index, BOOL enable)
{
    if (index >= kLights)
        return refuse(Refusal::LightIndex);
    D3D_RECORD_OR_APPLY(recordLightEnable(index, enable))
    core_->state().lightEnabled[index] = enable != FALSE;
    return D3D_OK;
}

HRESULT Direct3DDevice8::GetLightEnable(DWORD index, BOOL* enable)
{
    if (!enable)
        return refuse(Refusal::NullPointer);
    if (index >= kLights)
        return refuse(Refusal::LightIndex);
    *enable = core_->state().lightEnabled[index] ? TRUE : FALSE;
    return D3D_OK;
}

HRESULT Direct3DDevice8::SetRenderState(D3DRENDERSTATETYPE which, DWORD value)
{
    if (which >= kRenderStateCount)
        return refuse(Refusal::RenderStateType);
    D3D_RECORD_OR_APPLY(recordRenderState(which, value))
    core_->state().renderStates[which] = value;
    return D3D_OK;
}

HRESULT Direct3DDevice8::GetRenderState(D3DRENDERSTATETYPE which, DWORD* value)
{
    if (!value)
        return refuse(Refusal::NullPointer);
    if (which >= kRenderStateCount)
        return refuse(Refusal::RenderStateType);
    *value = core_->state().renderStates[which];
    return D3D_OK;
}

HRESULT Direct3DDevice8::SetTexture(DWORD stage, const Direct3DTexture8Ptr& texture)
{
    if (stage >= kTextureStages)
        return refuse(Refusal::TextureStage);
    if (texture && texture->core() != core_)
        return refuse(Refusal::OtherDevice);
    D3D_RECORD_OR_APPLY(recordTexture(stage, texture))
    textures_[stage] = texture;
    core_->state().textures[stage] = texture ? texture->data().get() : nullptr;
    return D3D_OK;
}

HRESULT Direct3DDevice8::GetTexture(DWORD stage, Direct3DTexture8Ptr* texture)
{
    if (!texture)
        return refuse(Refusal::NullPointer);
    if (stage >= kTextureStages)
        return refuse(Refusal::TextureStage);
    *texture = textures_[stage];
    return D3D_OK;
}

HRESULT Direct3DDevice8::SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value)
{
    if (stage >= kTextureStages)
        return refuse(Refusal::TextureStage);
    if (type >= kStageStateCount)
        return refuse(Refusal::StageStateType);
    D3D_RECORD_OR_APPLY(recordStageState(stage, type, value))
    core_->state().stageStates[stage][type] = value;
    return D3D_OK;
}

HRESULT Direct3DDevice8::GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value)
{
    if (!value)
        return refuse(Refusal::NullPointer);
    if (stage >= kTextureStages)
        return refuse(Refusal::TextureStage);
    if (type >= kStageStateCount)
        return refuse(Refusal::StageStateType);
    *value = core_->state().stageStates[stage][type];
    return D3D_OK;
}

HRESULT Direct3DDevice8::SetVertexShader(DWORD fvf)
{
    const FvfLayout layout = LayoutOf(fvf);
    if (!layout.valid)
        return refuse(Refusal::VertexFormat);
    D3D_RECORD_OR_APPLY(recordVertexShader(fvf))
    core_->state().fvf = fvf;
    layout_ = layout;
    return D3D_OK;
}

HRESULT Direct3DDevice8::GetVertexShader(DWORD* fvf)
{
    if (!fvf)
        return refuse(Refusal::NullPointer);
    *fvf = core_->state().fvf;
    return D3D_OK;
}

HRESULT Direct3DDevice8::SetStreamSource(UINT stream, const Direct3DVertexBuffer8Ptr& buffer, UINT stride)
{
    if (stream != 0)
        return refuse(Refusal::StreamNumber);
    if (buffer && buffer->core() != core_)
        return refuse(Refusal::OtherDevice);
    if (buffer && stride == 0)
        return refuse(Refusal::StreamStride);
    D3D_RECORD_OR_APPLY(recordStreamSource(buffer, stride))
    stream_ = buffer;
    streamStride_ = stride;
    return D3D_OK;
}

HRESULT Direct3DDevice8::SetIndices(const Direct3DIndexBuffer8Ptr& buffer, UINT baseVertexIndex)
{
    if (buffer && buffer->core() != core_)
        return refuse(Refusal::OtherDevice);
    D3D_RECORD_OR_APPLY(recordIndices(buffer, baseVertexIndex))
    indices_ = buffer;
    baseVertex_ = baseVertexIndex;
    return D3D_OK;
}

HRESULT Direct3DDevice8::BeginStateBlock()
{
    if (stateBlocks_.recording())
        return refuse(Refusal::RecordingStateBlock);
    stateBlocks_.begin();
    return D3D_OK;
}

HRESULT Direct3DDevice8::EndStateBlock(DWORD* token)
{
    if (!token)
        return refuse(Refusal::NullPointer);
    if (!stateBlocks_.recording())
        return refuse(Refusal::NotRecordingStateBlock);
    *token = stateBlocks_.end();
    return D3D_OK;
}

HRESULT Direct3DDevice8::ApplyStateBlock(DWORD token)
{
    if (stateBlocks_.recording())
        return refuse(Refusal::RecordingStateBlock);
    return stateBlocks_.apply(token, *this) ? D3D_OK : refuse(Refusal::UnknownStateBlock);
}

HRESULT Direct3DDevice8::DeleteStateBlock(DWORD token)
{
    if (stateBlocks_.recording())
        return refuse(Refusal::RecordingStateBlock);
    return stateBlocks_.remove(token) ? D3D_OK : refuse(Refusal::UnknownStateBlock);
}

} // namespace d3d
