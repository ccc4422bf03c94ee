#include "viewport/model/model_render.h"

#include <cmath>
#include <cstring>
#include <optional>

#include "viewport/model/model_animation.h"
#include "viewport/model/model_material.h"
#include "viewport/model/shape_buffers.h"
#include "viewport/model/texture_upload.h"

namespace orbicam {

using namespace d3d;

d3d::D3DMATRIX toD3D(const ShapeMatrix& m)
{
    D3DMATRIX out;
    std::memcpy(out.m, m.m, sizeof out.m);
    return out;
}

namespace {

// What the blocks recorded so far in a sub-object have set; unset at the start of each sub-object.
struct Remembered {
    qint32 vtxState = -1;
    std::optional<qint32> lightMaterial;
    int texture = -1;
    std::optional<quint32> shaderFlags;
    DWORD alphaTest = 0;
};

void recordStates(Direct3DDevice8& device, const ShapeData& shape, const PrimState& primState,
                  const SubObjectStates& subObject, Remembered& remembered)
{
    if (primState.vtxState != remembered.vtxState) {
        remembered.vtxState = primState.vtxState;
        const qint32 preset = size_t(primState.vtxState) < shape.vtxStates.size()
                                  ? shape.vtxStates[size_t(primState.vtxState)].lightMaterial
                                  : 0;
        if (remembered.lightMaterial != preset) {
            remembered.lightMaterial = preset;
            const D3DMATERIAL8 material = lightMaterial(preset);
            device.SetMaterial(&material);
        }
    }
    if (primState.texture != remembered.texture) {
        remembered.texture = primState.texture;
        // An empty slot, or one past the table, draws without a texture.
        const TextureSlot slot = primState.texture < shape.textures.size() ? shape.textures[primState.texture]
                                                                             : TextureSlot();
        device.SetTexture(0, slot ? slot->texture() : Direct3DTexture8Ptr());
    }
    const quint32 flags =
        size_t(primState.shader) < shape.shaderFlags.size() ? shape.shaderFlags[size_t(primState.shader)] : 0;
    if (remembered.shaderFlags != flags) {
        remembered.shaderFlags = flags;
        if (flags & ShaderBlendA) {
            device.SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
            device.SetRenderState(D3DRS_ALPHAREF, subObject.alphaRef);
        } else {
            device.SetRenderState(D3DRS_ALPHABLENDENABLE, 0);
            device.SetRenderState(D3DRS_ALPHAREF, kDefaultAlphaRef);
        }
        device.SetTextureStageState(0, D3DTSS_COLOROP, colourOp(flags));
    }
    if (DWORD(primState.alphaTestMode) != remembered.alphaTest) {
        remembered.alphaTest = DWORD(primState.alphaTestMode);
        device.SetRenderState(D3DRS_ALPHATESTENABLE, remembered.alphaTest);
    }
}

void renderSubObject(Direct3DDevice8& device, ShapeData& shape, SubObject& subObject,
                     const std::vector<qint32>& hierarchy, const D3DXMATRIX& world, float animTime)
{
    if (!subObject.vertexBuffer)
        return;
    device.SetStreamSource(0, subObject.vertexBuffer->buffer(), sizeof(ModelVertex));
    const SubObjectStates states = subObjectStates(subObject.flags);
    device.SetRenderState(D3DRS_ALPHATESTENABLE, states.alphaTest);
    device.SetRenderState(D3DRS_SPECULARENABLE, states.specular);
    Remembered remembered;
    remembered.alphaTest = states.alphaTest;

    for (Trilist& trilist : subObject.trilists) {
        if (size_t(trilist.primState) >= shape.primStates.size() || !trilist.indexBuffer)
            continue;
        const PrimState& primState = shape.primStates[size_t(trilist.primState)];
        if (primState.vtxState != remembered.vtxState) {
            const int node = size_t(primState.vtxState) < shape.vtxStates.size()
                                 ? shape.vtxStates[size_t(primState.vtxState)].matrixIndex
                                 : -1;
            const D3DXMATRIX nodeMatrix = toD3D(composeNodeMatrix(shape, hierarchy, node, animTime));
            const D3DXMATRIX placed = nodeMatrix * world;
            device.SetTransform(D3DTS_WORLD, &placed);
        }
        if (trilist.stateBlock == 0) {
            device.BeginStateBlock();
            recordStates(device, shape, primState, states, remembered);
            DWORD token = 0;
            if (SUCCEEDED(device.EndStateBlock(&token)))
                trilist.stateBlock = token;
        }
        if (trilist.stateBlock != 0)
            device.ApplyStateBlock(trilist.stateBlock);
        device.SetIndices(trilist.indexBuffer->buffer(), 0);
        const UINT triangles = UINT(std::nearbyint(double(trilist.indexCount()) / 3.0));
        device.DrawIndexedPrimitive(D3DPT_TRIANGLELIST, UINT(trilist.minIndex),
                                    UINT(trilist.maxIndex - trilist.minIndex + 1), 0, triangles);
    }
}

} // namespace

void drawLevel(Direct3DDevice8& device, ShapeData& shape, const D3DMATRIX& world, qint32 lod, float animTime)
{
    if (lod < 1 || lod > shape.numLODs())
        return;
    DistanceLevel& level = shape.levels[size_t(lod - 1)];
    device.SetVertexShader(kModelVertexFormat);
    const D3DXMATRIX placement(world);
    std::vector<SubObject>& subObjects = level.subObjects;
    if (subObjects.empty())
        return;
    renderSubObject(device, shape, subObjects[0], level.hierarchy, placement, animTime);
    for (size_t i = subObjects.size() - 1; i >= 1; --i)
        renderSubObject(device, shape, subObjects[i], level.hierarchy, placement, animTime);
}

void forgetStateBlocks(ShapeData& shape)
{
    for (DistanceLevel& level : shape.levels)
        for (SubObject& subObject : level.subObjects)
            for (Trilist& trilist : subObject.trilists)
                trilist.stateBlock = 0;
}

void releaseStateBlocks(Direct3DDevice8* device, ShapeData& shape)
{
    for (DistanceLevel& level : shape.levels)
        for (SubObject& subObject : level.subObjects)
            for (Trilist& trilist : subObject.trilists) {
                if (trilist.stateBlock != 0 && device)
                    device->DeleteStateBlock(trilist.stateBlock);
                trilist.stateBlock = 0;
            }
}

} // namespace orbicam
