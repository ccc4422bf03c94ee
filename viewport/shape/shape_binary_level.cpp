#include "viewport/shape/shape_binary_parts.h"

#include <algorithm>
#include <limits>

namespace orbicam {
namespace {

constexpr qint64 kIndexSize = 4;
constexpr qint64 kMaxIndexedVertices = 0x10000; // indices are kept in 16 bits

// Parents must lie in the matrix list and lead to a root: drawing follows them up to it. A parent
// beyond a short list is a root.
void checkHierarchy(const std::vector<qint32>& parents, qint32 matrices, qint64 offset)
{
    const qint32 n = qint32(std::min<size_t>(parents.size(), size_t(std::max(0, matrices))));
    for (qint32 i = 0; i < n; ++i)
        if (parents[i] != -1)
            checkIndex(parents[i], matrices, "parent matrix", offset);
    // 0 unvisited, 1 on the current path, 2 known to reach a root.
    std::vector<quint8> state(size_t(n), 0);
    std::vector<qint32> path;
    for (qint32 i = 0; i < n; ++i) {
        qint32 node = i;
        path.clear();
        while (node != -1 && node < n && state[node] == 0) {
            state[node] = 1;
            path.push_back(node);
            node = parents[node];
        }
        if (node != -1 && node < n && state[node] == 1)
            failWalk(kSubscriptOutOfRange,
                     QStringLiteral("Subscript out of range: matrix %1 is its own ancestor").arg(node), offset);
        for (qint32 visited : path)
            state[visited] = 2;
    }
}

// One parent per matrix, as far as the list goes: a list shorter than the matrix list is kept
// short rather than padded, so that no level holds more than its own bytes.
void readHierarchy(TokenCursor hierarchy, qint32 matrices, std::vector<qint32>& parents)
{
    const qint64 at = hierarchy.position();
    const qint32 listed = hierarchy.readCount(kIndexSize);
    const qint32 n = std::max(0, std::min(listed, matrices));
    parents.reserve(size_t(n));
    for (qint32 i = 0; i < n; ++i)
        parents.push_back(hierarchy.readInt());
    checkHierarchy(parents, matrices, at);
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

void readTrilist(TokenCursor token, qint64 at, qint32 primState, const ShapeData& shape, SubObject& subObject)
{
    TokenCursor vertexIdxs = token.next(kVertexIdxsId);
    const qint32 c = vertexIdxs.readCount(kIndexSize);
    if (c == 0)
        return;
    checkIndex(primState, qint64(shape.primStates.size()), "primitive state", at);
    const qint64 limit = std::min<qint64>(subObject.vertexCount(), kMaxIndexedVertices);
    Trilist trilist;
    trilist.primState = primState;
    trilist.indices.reserve(size_t(c));
    qint32 smallest = std::numeric_limits<qint32>::max();
    qint32 largest = -1;
    for (qint32 i = 0; i < c; ++i) {
        const qint64 indexAt = vertexIdxs.position();
        const qint32 index = vertexIdxs.readInt();
        checkIndex(index, limit, "vertex index", indexAt);
        trilist.indices.push_back(quint16(index));
        smallest = std::min(smallest, index);
        largest = std::max(largest, index);
    }
    trilist.minIndex = smallest;
    trilist.maxIndex = largest;
    subObject.trilists.push_back(std::move(trilist));
}

// Trilists, and the primitive-state switches that apply to the trilists after them; the walk
// passes over every other primitive.
void readPrimitives(TokenCursor primitives, const ShapeData& shape, SubObject& subObject)
{
    const qint32 m = primitives.readCount();
    subObject.primitiveCount = m;
    qint32 primState = 0;
    for (qint32 i = 0; i < m; ++i) {
        const qint64 at = primitives.position();
        TokenCursor token = primitives.next();
        if (token.id() == kIndexedTrilistId)
            readTrilist(token, at, primState, shape, subObject);
        else if (token.id() == kPrimStateIdxId)
            primState = token.readInt();
    }
}

void readSubObject(TokenCursor token, const ShapeData& shape, SubObject& subObject)
{
    subObject.flags = token.next(kSubObjectHeaderId).readInt();
    readVertices(token.next(kVerticesId), shape, subObject);
    token.skip(kVertexSetsId);
    readPrimitives(token.next(kPrimitivesId), shape, subObject);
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
