#include "viewport/shape/shape_binary_parts.h"

#include <algorithm>
#include <limits>

namespace orbicam {
namespace {

constexpr quint16 kIndexedTrilistId = 60;
constexpr quint16 kPrimStateIdxId = 56;
constexpr qint64 kIndexSize = 4;
constexpr qint64 kMaxIndexedVertices = 0x10000; // indices are kept in 16 bits

[[noreturn]] void throwError(const ShapeError& error)
{
    throw ShapeWalkFailure{error};
}

// Parents must lie in the matrix list and lead to a root: drawing follows them up to it. A parent
// beyond a short list is a root.
void checkHierarchy(const std::vector<qint32>& parents, qint32 matrices, qint64 offset)
{
    const qint32 n = qint32(std::min<size_t>(parents.size(), size_t(std::max(0, matrices))));
    for (qint32 i = 0; i < n; ++i)
        if (parents[i] != -1)
            ShapeTokenReader::checkIndex(parents[i], matrices, "parent matrix", offset);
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
void readHierarchy(const ShapeTokenReader& reader, const TokenHeader& token, qint32 matrices,
                   std::vector<qint32>& parents)
{
    const qint32 listed = reader.count(token.content, kIndexSize, token.end);
    const qint32 n = std::max(0, std::min(listed, matrices));
    parents.reserve(size_t(n));
    for (qint32 i = 0; i < n; ++i)
        parents.push_back(reader.int32(token.content + 4 + kIndexSize * i));
    checkHierarchy(parents, matrices, token.content);
}

void readVertices(const ShapeTokenReader& reader, const TokenHeader& vertices, const ShapeData& model,
                  SubObject& subObject)
{
    qint64 p = vertices.content;
    const qint32 n = reader.count(p, kMinTokenSize, vertices.end);
    p += 4;
    subObject.vertices.reserve(n);
    for (qint32 i = 0; i < n; ++i) {
        const TokenHeader vertex = reader.header(p, vertices.end);
        const qint32 point = reader.int32(vertex.content + 4);
        const qint32 normal = reader.int32(vertex.content + 8);
        ShapeTokenReader::checkIndex(point, model.numPoints(), "point", vertex.content + 4);
        ShapeTokenReader::checkIndex(normal, model.numNormals(), "normal", vertex.content + 8);
        ModelVertex v;
        v.x = model.points[point].x;
        v.y = model.points[point].y;
        v.z = model.points[point].z;
        v.nx = model.normals[normal].x;
        v.ny = model.normals[normal].y;
        v.nz = model.normals[normal].z;
        const TokenHeader uvs = reader.header(vertex.content + 20, vertex.end);
        // A vertex without uv points keeps (0, 0).
        if (reader.int32(uvs.content) > 0) {
            const qint32 uv = reader.int32(uvs.content + 4);
            ShapeTokenReader::checkIndex(uv, model.numUVPoints(), "uv point", uvs.content + 4);
            v.u = model.uvPoints[uv].u;
            v.v = model.uvPoints[uv].v;
        }
        subObject.vertices.push_back(v);
        p = vertex.end;
    }
}

void readTrilist(const ShapeTokenReader& reader, const TokenHeader& token, qint32 primState, const ShapeData& model,
                 DistanceLevel& level, SubObject& subObject, ShapeResources* resources)
{
    const TokenHeader vertexIdxs = reader.header(token.content, token.end);
    const qint32 c = reader.count(vertexIdxs.content, kIndexSize, vertexIdxs.end);
    if (c == 0)
        return;
    ShapeTokenReader::checkIndex(primState, qint64(model.primStates.size()), "primitive state", token.start);
    const qint64 limit = std::min<qint64>(subObject.vertexCount(), kMaxIndexedVertices);
    Trilist trilist;
    trilist.primState = primState;
    trilist.indices.reserve(size_t(c));
    qint32 smallest = std::numeric_limits<qint32>::max();
    qint32 largest = -1;
    for (qint32 i = 0; i < c; ++i) {
        const qint64 at = vertexIdxs.content + 4 + kIndexSize * i;
        const qint32 index = reader.int32(at);
        ShapeTokenReader::checkIndex(index, limit, "vertex index", at);
        trilist.indices.push_back(quint16(index));
        smallest = std::min(smallest, index);
        largest = std::max(largest, index);
    }
    trilist.minIndex = smallest;
    trilist.maxIndex = largest;
    subObject.trilists.push_back(std::move(trilist));
    level.triangleCount += (c + 1) / 3; // c / 3 to the nearest whole number
    if (resources) {
        const ShapeError error = resources->createIndexBuffer(subObject.trilists.back());
        if (!error.ok())
            throwError(error);
    }
}

void readPrimitives(const ShapeTokenReader& reader, const TokenHeader& primitives, const ShapeData& model,
                    DistanceLevel& level, SubObject& subObject, ShapeResources* resources)
{
    qint64 p = primitives.content;
    const qint32 m = reader.count(p, kMinTokenSize, primitives.end);
    p += 4;
    subObject.primitiveCount = m;
    qint32 primState = 0;
    for (qint32 i = 0; i < m; ++i) {
        const TokenHeader token = reader.header(p, primitives.end);
        if (token.id == kIndexedTrilistId)
            readTrilist(reader, token, primState, model, level, subObject, resources);
        else if (token.id == kPrimStateIdxId)
            primState = reader.int32(token.content);
        p = token.end;
    }
}

void readSubObject(const ShapeTokenReader& reader, const TokenHeader& token, const ShapeData& model,
                   DistanceLevel& level, SubObject& subObject, ShapeResources* resources)
{
    const TokenHeader header = reader.header(token.content, token.end);
    subObject.flags = reader.int32(header.content);
    const TokenHeader vertices = reader.header(header.end, token.end);
    readVertices(reader, vertices, model, subObject);
    if (resources) {
        const ShapeError error = resources->createVertexBuffer(subObject);
        if (!error.ok())
            throwError(error);
    }
    const TokenHeader vertexSets = reader.header(vertices.end, token.end);
    const TokenHeader primitives = reader.header(vertexSets.end, token.end);
    readPrimitives(reader, primitives, model, level, subObject, resources);
}

} // namespace

void parseDistanceLevel(const ShapeTokenReader& reader, const TokenHeader& distanceLevel, qint32 k,
                        const ShapeData& model, DistanceLevel& level, ShapeResources* resources)
{
    Q_UNUSED(k);
    const qint64 end = distanceLevel.end;
    const TokenHeader levelHeader = reader.header(distanceLevel.content, end);
    const TokenHeader selection = reader.header(levelHeader.content, levelHeader.end);
    level.selection = reader.float32(selection.content);
    const TokenHeader hierarchy = reader.header(selection.end, levelHeader.end);
    readHierarchy(reader, hierarchy, model.numMatrices(), level.hierarchy);

    const TokenHeader subObjects = reader.header(hierarchy.end, end);
    qint64 p = subObjects.content;
    const qint32 n = reader.count(p, kMinTokenSize, subObjects.end);
    p += 4;
    level.subObjects.reserve(n);
    for (qint32 i = 0; i < n; ++i) {
        const TokenHeader subObject = reader.header(p, subObjects.end);
        level.subObjects.emplace_back();
        readSubObject(reader, subObject, model, level, level.subObjects.back(), resources);
        p = subObject.end;
    }
}

} // namespace orbicam
