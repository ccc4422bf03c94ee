#include "viewport/model/model_render.h"

#include <cstring>
#include <optional>

#include "viewport/model/model_levels.h"
#include "viewport/model/model_material.h"
#include "viewport/model/node_matrices.h"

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

// primState is one drawablePrimState gave: its vertex state and shader lie in their tables.
void recordStates(Direct3DDevice8& device, const ShapeData& shape, const DeviceShape& onDevice,
                  const PrimState& primState, const SubObjectStates& subObject, Remembered& remembered)
{
    if (primState.vtxState != remembered.vtxState) {
        remembered.vtxState = primState.vtxState;
        const qint32 preset = shape.vtxStates[size_t(primState.vtxState)].lightMaterial;
        if (remembered.lightMaterial != preset) {
            remembered.lightMaterial = preset;
            const D3DMATERIAL8 material = lightMaterial(preset);
            device.SetMaterial(&material);
        }
    }
    if (primState.texture != remembered.texture) {
        remembered.texture = primState.texture;
        // An empty slot, or one past the table, draws without a texture.
        device.SetTexture(0, primState.texture < onDevice.textures.size() ? onDevice.textures[primState.texture]
                                                                          : Direct3DTexture8Ptr());
    }
    const quint32 flags = shape.shaderFlags[size_t(primState.shader)];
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

// Returns whether a block was recorded.
bool renderSubObject(Direct3DDevice8& device, const ShapeData& shape, DeviceShape& onDevice,
                     const SubObject& subObject, DeviceSubObject& made, NodeMatrices& nodeMatrices,
                     const D3DXMATRIX& world)
{
    if (!made.vertexBuffer)
        return false;
    bool recorded = false;
    device.SetStreamSource(0, made.vertexBuffer, sizeof(ModelVertex));
    const SubObjectStates states = subObjectStates(subObject.flags);
    device.SetRenderState(D3DRS_ALPHATESTENABLE, states.alphaTest);
    device.SetRenderState(D3DRS_SPECULARENABLE, states.specular);
    Remembered remembered;
    remembered.alphaTest = states.alphaTest;

    for (size_t t = 0; t < subObject.trilists.size() && t < made.trilists.size(); ++t) {
        const Trilist& trilist = subObject.trilists[t];
        DeviceTrilist& block = made.trilists[t];
        const PrimState* drawable = drawablePrimState(shape, subObject, trilist);
        if (!drawable || !block.indexBuffer)
            continue;
        const PrimState& primState = *drawable;
        if (primState.vtxState != remembered.vtxState) {
            const int node = shape.vtxStates[size_t(primState.vtxState)].matrixIndex;
            const D3DXMATRIX nodeMatrix = toD3D(nodeMatrices.composed(node));
            const D3DXMATRIX placed = nodeMatrix * world;
            device.SetTransform(D3DTS_WORLD, &placed);
        }
        if (block.stateBlock == 0) {
            device.BeginStateBlock();
            recordStates(device, shape, onDevice, primState, states, remembered);
            DWORD token = 0;
            if (SUCCEEDED(device.EndStateBlock(&token)))
                block.stateBlock = token;
            recorded = recorded || block.stateBlock != 0;
        }
        if (block.stateBlock != 0)
            device.ApplyStateBlock(block.stateBlock);
        device.SetIndices(block.indexBuffer, 0);
        device.DrawIndexedPrimitive(D3DPT_TRIANGLELIST, UINT(trilist.minIndex),
                                    UINT(trilist.maxIndex - trilist.minIndex + 1), 0, UINT(trilist.triangleCount()));
    }
    return recorded;
}

// Calls f with each trilist that may hold a block, then empties the list of where blocks are.
template <typename F>
void eachRecordedTrilist(DeviceShape& onDevice, F f)
{
    for (const auto& [level, subObject] : onDevice.subObjectsWithBlocks) {
        if (level >= onDevice.levels.size() || subObject >= onDevice.levels[level].subObjects.size())
            continue;
        DeviceSubObject& made = onDevice.levels[level].subObjects[subObject];
        made.holdsBlocks = false;
        for (DeviceTrilist& trilist : made.trilists)
            f(trilist);
    }
    onDevice.subObjectsWithBlocks.clear();
}

} // namespace

void drawLevel(Direct3DDevice8& device, const ShapeData& shape, DeviceShape& onDevice, const D3DMATRIX& world,
               qint32 lod, float animTime)
{
    // Levels count from 1; a level with nothing on the device draws nothing.
    if (lod < 1 || lod > shape.numLODs() || size_t(lod) > onDevice.levels.size())
        return;
    const DistanceLevel& level = shape.levels[size_t(lod - 1)];
    std::vector<DeviceSubObject>& made = onDevice.levels[size_t(lod - 1)].subObjects;
    device.SetVertexShader(kModelVertexFormat);
    const D3DXMATRIX placement(world);
    const std::vector<SubObject>& subObjects = level.subObjects;
    if (subObjects.empty() || made.size() != subObjects.size())
        return;
    // Composed as the trilists ask for them, once each for the whole level.
    NodeMatrices nodeMatrices(shape, level.hierarchy, animTime);
    const auto draw = [&](size_t i) {
        if (renderSubObject(device, shape, onDevice, subObjects[i], made[i], nodeMatrices, placement) &&
            !made[i].holdsBlocks) {
            made[i].holdsBlocks = true;
            onDevice.subObjectsWithBlocks.emplace_back(size_t(lod - 1), i);
        }
    };
    draw(0);
    for (size_t i = subObjects.size() - 1; i >= 1; --i)
        draw(i);
}

void forgetStateBlocks(DeviceShape& onDevice)
{
    eachRecordedTrilist(onDevice, [](DeviceTrilist& trilist) { trilist.stateBlock = 0; });
}

void releaseStateBlocks(Direct3DDevice8* device, DeviceShape& onDevice)
{
    eachRecordedTrilist(onDevice, [device](DeviceTrilist& trilist) {
        if (trilist.stateBlock != 0 && device)
            device->DeleteStateBlock(trilist.stateBlock);
        trilist.stateBlock = 0;
    });
}

} // namespace orbicam
