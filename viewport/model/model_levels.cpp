#include "viewport/model/model_levels.h"

#include <algorithm>

#include "viewport/model/node_matrices.h"

namespace orbicam {

const DistanceLevel* levelFromOne(const ShapeData& shape, qint32 lod)
{
    if (lod < 1 || lod > shape.numLODs())
        return nullptr;
    return &shape.levels[size_t(lod - 1)];
}

float lodRange(const ShapeData& shape, qint32 lod)
{
    const DistanceLevel* level = levelFromOne(shape, lod);
    return level ? level->selection : 0.0f;
}

qint32 lodPolys(const ShapeData& shape, qint32 lod)
{
    const DistanceLevel* level = levelFromOne(shape, lod);
    return level ? level->triangleCount() : 0;
}

qint32 lodPrims(const ShapeData& shape, qint32 lod)
{
    const DistanceLevel* level = levelFromOne(shape, lod);
    if (!level)
        return 0;
    qint32 prims = 0;
    for (const SubObject& subObject : level->subObjects)
        prims += subObject.trilistCount();
    return prims;
}

namespace {

template <typename T>
bool inside(qint64 index, const std::vector<T>& table)
{
    return index >= 0 && index < qint64(table.size());
}

} // namespace

const PrimState* drawablePrimState(const ShapeData& shape, const SubObject& subObject, const Trilist& trilist)
{
    if (!inside(trilist.primState, shape.primStates))
        return nullptr;
    const PrimState& primState = shape.primStates[size_t(trilist.primState)];
    if (!inside(primState.shader, shape.shaderFlags) || !inside(primState.vtxState, shape.vtxStates) ||
        !inside(shape.vtxStates[size_t(primState.vtxState)].matrixIndex, shape.matrices))
        return nullptr;
    // The indices were kept in 16 bits: those of a trilist whose range lies in the vertices and in
    // 16 bits are the indices the file holds.
    if (trilist.minIndex < 0 || trilist.maxIndex >= subObject.vertexCount() || trilist.maxIndex > 0xffff)
        return nullptr;
    if (trilist.indexCount < 0 || subObject.indicesOf(trilist).size() != size_t(trilist.indexCount))
        return nullptr;
    return &primState;
}

namespace {

// The position moved by m, divided by the resulting w as a projection would.
Vec3 transformCoord(const ModelVertex& v, const ShapeMatrix& m)
{
    const float x = v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0] + m.m[3][0];
    const float y = v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1] + m.m[3][1];
    const float z = v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2] + m.m[3][2];
    const float w = v.x * m.m[0][3] + v.y * m.m[1][3] + v.z * m.m[2][3] + m.m[3][3];
    if (w == 0)
        return {x, y, z};
    return {x / w, y / w, z / w};
}

} // namespace

BoundingBox boundingBox(const ShapeData& shape, qint32 lod)
{
    BoundingBox box;
    if (lod < 0 || lod >= shape.numLODs())
        return box;
    const DistanceLevel& level = shape.levels[size_t(lod)];
    NodeMatrices nodeMatrices(shape, level.hierarchy, -1.0f);
    for (const SubObject& subObject : level.subObjects) {
        for (const Trilist& trilist : subObject.trilists) {
            const PrimState* primState = drawablePrimState(shape, subObject, trilist);
            if (!primState)
                continue; // not drawn, so not measured
            const int node = shape.vtxStates[size_t(primState->vtxState)].matrixIndex;
            const ShapeMatrix matrix = nodeMatrices.composed(node);
            for (const quint16 index : subObject.indicesOf(trilist)) {
                const Vec3 p = transformCoord(subObject.vertices[index], matrix);
                box.minX = std::min(box.minX, p.x);
                box.minY = std::min(box.minY, p.y);
                box.minZ = std::min(box.minZ, p.z);
                box.maxX = std::max(box.maxX, p.x);
                box.maxY = std::max(box.maxY, p.y);
                box.maxZ = std::max(box.maxZ, p.z);
            }
        }
    }
    return box;
}

} // namespace orbicam
