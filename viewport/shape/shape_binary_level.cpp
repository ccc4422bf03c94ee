#include "viewport/shape/shape_binary_parts.h"

#include <algorithm>

namespace orbicam {
namespace {

constexpr qint64 kIndexSize = 4;

// One parent per matrix, as far as the list goes: a list shorter than the matrix list is kept
// short rather than padded, so that no level holds more than its own bytes. Parents are kept as
// written: any value of 0 or below makes a root, and a parent outside the matrices or a loop only
// ends the walk up the hierarchy when a node's matrix is composed.
void readHierarchy(TokenCursor hierarchy, qint32 matrices, std::vector<qint32>& parents)
{
    const qint32 listed = hierarchy.readCount(kIndexSize);
    const qint32 n = std::max(0, std::min(listed, matrices));
    parents.reserve(size_t(n));
    for (qint32 i = 0; i < n; ++i)
        parents.push_back(hierarchy.readInt());
}

// The vertex list is kept only once it is whole: a sub-object whose list the walk could not finish
// holds no vertices, so nothing is made on the device for them.
void readVertices(TokenCursor list, const ShapeData& shape, SubObject& subObject)
{
    const qint32 n = list.readCount();
    std::vector<ModelVertex> vertices;
    vertices.reserve(size_t(n));
    list.forEachElement(n, kVertexId, [&](TokenCursor vertex) {
        vertex.skipValue(); // flags
        const qint64 pointAt = vertex.position();
        const qint32 point = vertex.readInt();
        const qint32 normal = vertex.readInt();
        checkIndex(point, shape.numPoints(), "point", pointAt);
        checkIndex(normal, shape.numNormals(), "normal", pointAt + 4);
        ModelVertex v;
        v.x = shape.points[point].x;
        v.y = shape.points[point].y;
        v.z = shape.points[point].z;
        v.nx = shape.normals[normal].x;
        v.ny = shape.normals[normal].y;
        v.nz = shape.normals[normal].z;
        vertex.skipValue(); // colour
        vertex.skipValue(); // specular colour
        TokenCursor uvs = vertex.next(kVertexUVsId);
        // A vertex without uv points keeps (0, 0).
        if (uvs.readInt() > 0) {
            const qint64 uvAt = uvs.position();
            const qint32 uv = uvs.readInt();
            checkIndex(uv, shape.numUVPoints(), "uv point", uvAt);
            v.u = shape.uvPoints[uv].u;
            v.v = shape.uvPoints[uv].v;
        }
        vertices.push_back(v);
    });
    subObject.vertices = std::move(vertices);
}

// The indices are kept whatever they name: a primitive state or a vertex outside its table leaves
// this trilist undrawn, not the shape unread.
void readTrilist(TokenCursor token, qint32 primState, SubObject& subObject, std::vector<qint32>& written)
{
    TokenCursor vertexIdxs = token.next(kVertexIdxsId);
    const qint32 c = vertexIdxs.readCount(kIndexSize);
    if (c == 0)
        return;
    written.resize(size_t(c));
    vertexIdxs.readInts(written.data(), c);
    subObject.appendTrilist(primState, written.data(), c);
}

struct PrimitiveCounts {
    size_t trilists = 0;
    size_t indices = 0;
};

// The trilists and indices of the primitives, as far as they can be read: each is counted only
// once its bytes are known to hold it, so that room is made for what the data holds and no more.
// Where the data is damaged the count stops, and the walk that follows stops there too.
PrimitiveCounts countTrilists(TokenCursor primitives, qint32 m)
{
    PrimitiveCounts counts;
    try {
        for (qint32 i = 0; i < m; ++i) {
            TokenCursor token = primitives.next();
            if (token.id() != kIndexedTrilistId)
                continue;
            const qint32 c = token.next(kVertexIdxsId).readCount(kIndexSize);
            counts.trilists += c > 0 ? 1 : 0;
            counts.indices += size_t(c);
        }
    } catch (const ShapeWalkFailure&) {
    }
    return counts;
}

// Trilists, and the primitive-state switches that apply to the trilists after them; the walk
// passes over every other primitive.
void readPrimitives(TokenCursor primitives, SubObject& subObject)
{
    const qint32 m = primitives.readCount();
    subObject.primitiveCount = m;
    const PrimitiveCounts counts = countTrilists(primitives, m);
    subObject.trilists.reserve(counts.trilists);
    subObject.indices.reserve(counts.indices);
    std::vector<qint32> written;
    qint32 primState = 0;
    for (qint32 i = 0; i < m; ++i) {
        TokenCursor token = primitives.next();
        if (token.id() == kIndexedTrilistId)
            readTrilist(token, primState, subObject, written);
        else if (token.id() == kPrimStateIdxId)
            primState = token.readInt();
    }
}

void readSubObject(TokenCursor token, const ShapeData& shape, SubObject& subObject)
{
    subObject.flags = token.next(kSubObjectHeaderId).readInt();
    readVertices(token.next(kVerticesId), shape, subObject);
    token.skip(kVertexSetsId);
    readPrimitives(token.next(kPrimitivesId), subObject);
}

} // namespace

void parseDistanceLevel(TokenCursor distanceLevel, const ShapeData& shape, DistanceLevel& level)
{
    TokenCursor header = distanceLevel.next(kDistanceLevelHeaderId);
    level.selection = header.next(kDlevelSelectionId).readFloat();
    readHierarchy(header.next(kHierarchyId), shape.numMatrices(), level.hierarchy);

    TokenCursor subObjects = distanceLevel.next(kSubObjectsId);
    const qint32 n = subObjects.readCount();
    level.subObjects.reserve(size_t(n));
    subObjects.forEachElement(n, kSubObjectId, [&](TokenCursor subObject) {
        level.subObjects.emplace_back();
        readSubObject(subObject, shape, level.subObjects.back());
    });
}

} // namespace orbicam
