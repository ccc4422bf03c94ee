/*
 * Reads one distance level of a binary shape: its selection value, its matrix hierarchy, then each
 * sub-object's vertices and primitives. Every vertex is resolved against the model's points,
 * normals and uv points, and every trilist index against the sub-object's vertices. Each step
 * moves the position to the end of the token it read, and a bad index or a cycle stops the walk by
 * throwing. When resources is given, vertex and index buffers are made as soon as their data is
 * read, and a failure there is thrown too.
 */
#include "viewport/shape_binary_parts.h"

#include <algorithm>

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

// Parents must lie in the matrix list and lead to a root: drawing follows them up to it.
void checkHierarchy(const std::vector<qint32>& parents, qint64 offset)
{
    const qint64 n = qint64(parents.size());
    for (qint64 i = 0; i < n; ++i)
        if (parents[i] != -1)
            ShapeTokenReader::checkIndex(parents[i], n, "parent matrix", offset);
    // 0 unvisited, 1 on the current path, 2 known to reach a root.
    std::vector<quint8> state(parents.size(), 0);
    std::vector<qint32> path;
    // Each walk climbs from a matrix until it reaches a root or an already visited matrix, and
    // meeting one still marked 1 means the climb came back onto itself. For example, with parents
    // {1, 0} the walk from 0 marks 0, then 1, then reaches 0 again and fails; with {-1, 0, 1} the
    // walk from 2 stops at 1, already marked 2, and passes.
    for (qint64 i = 0; i < n; ++i) {
        qint32 node = qint32(i);
        path.clear();
        while (node != -1 && state[node] == 0) {
            state[node] = 1;
            path.push_back(node);
            node = parents[node];
        }
        if (node != -1 && state[node] == 1)
            failWalk(kSubscriptOutOfRange,
                     QStringLiteral("Subscript out of range: matrix %1 is its own ancestor").arg(node), offset);
        // Marking the whole path as finished keeps the check linear, because later walks stop at
        // the first matrix already seen.
        for (qint32 visited : path)
            state[visited] = 2;
    }
}

void readHierarchy(const ShapeTokenReader& reader, const TokenHeader& token, qint32 matrices,
                   std::vector<qint32>& parents)
{
    // One parent per matrix. A list shorter than the matrix list leaves the rest as roots.
    const qint32 listed = reader.count(token.content, kIndexSize);
    // Entries beyond the matrix count are ignored; for 5 matrices and 3 listed, the parents become
    // p0, p1, p2, -1, -1.
    const qint32 n = std::min(listed, matrices);
    parents.assign(size_t(matrices), -1);
    for (qint32 i = 0; i < n; ++i)
        parents[i] = reader.int32(token.content + 4 + kIndexSize * i);
    checkHierarchy(parents, token.content);
}

void readVertices(const ShapeTokenReader& reader, qint64& p, const ShapeData& model, SubObject& subObject)
{
    const TokenHeader vertices = reader.header(p);
    p = vertices.content;
    const qint32 n = reader.count(p, kMinTokenSize);
    p += 4;
    subObject.vertices.reserve(n);
    for (qint32 i = 0; i < n; ++i) {
        const TokenHeader vertex = reader.header(p);
        // The point and normal indices lie 4 and 8 bytes into the vertex's content, and the uv
        // list's header lies at 20.
        const qint32 point = reader.int32(vertex.content + 4);
        const qint32 normal = reader.int32(vertex.content + 8);
        // Checked before the lookups below, which index the model's lists directly.
        ShapeTokenReader::checkIndex(point, model.numPoints(), "point", vertex.content + 4);
        ShapeTokenReader::checkIndex(normal, model.numNormals(), "normal", vertex.content + 8);
        ModelVertex v;
        v.x = model.points[point].x;
        v.y = model.points[point].y;
        v.z = model.points[point].z;
        v.nx = model.normals[normal].x;
        v.ny = model.normals[normal].y;
        v.nz = model.normals[normal].z;
        const TokenHeader uvs = reader.header(vertex.content + 20);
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
    p = vertices.end;
}

void readTrilist(const ShapeTokenReader& reader, const TokenHeader& token, qint32 primState, const ShapeData& model,
                 DistanceLevel& level, SubObject& subObject, ShapeResources* resources)
{
    const TokenHeader vertexIdxs = reader.header(token.content);
    const qint32 c = reader.count(vertexIdxs.content, kIndexSize);
    // An empty list adds no trilist and no triangles, and its primitive state goes unchecked.
    if (c == 0)
        return;
    ShapeTokenReader::checkIndex(primState, qint64(model.primStates.size()), "primitive state", token.start);
    // Indices are stored in 16 bits, so the limit is also capped at 65536; with 70000 vertices,
    // 65535 is the largest index accepted.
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
    // For example, 7 indices count 2 triangles and 8 count 3.
    level.triangleCount += (c + 1) / 3; // c / 3 to the nearest whole number
    if (resources) {
        const ShapeError error = resources->createIndexBuffer(subObject.trilists.back());
        if (!error.ok())
            throwError(error);
    }
}

void readPrimitives(const ShapeTokenReader& reader, qint64& p, const ShapeData& model, DistanceLevel& level,
                    SubObject& subObject, ShapeResources* resources)
{
    const TokenHeader primitives = reader.header(p);
    p = primitives.content;
    const qint32 m = reader.count(p, kMinTokenSize);
    p += 4;
    // m counts every primitive token, state selectors included, not only trilists.
    subObject.primitiveCount = m;
    qint32 primState = 0;
    for (qint32 i = 0; i < m; ++i) {
        const TokenHeader token = reader.header(p);
        // Each trilist takes the state of the last prim_state_idx token before it, or 0 if none
        // came; other tokens are skipped by their end.
        if (token.id == kIndexedTrilistId)
            readTrilist(reader, token, primState, model, level, subObject, resources);
        else if (token.id == kPrimStateIdxId)
            primState = reader.int32(token.content);
        p = token.end;
    }
}

void readSubObject(const ShapeTokenReader& reader, qint64 at, const ShapeData& model, DistanceLevel& level,
                   SubObject& subObject, ShapeResources* resources)
{
    qint64 p = at;
    const TokenHeader header = reader.header(p);
    subObject.flags = reader.int32(header.content);
    p = header.end;
    // Vertices are read before primitives because trilist indices are checked against the
    // sub-object's vertex count.
    readVertices(reader, p, model, subObject);
    if (resources) {
        const ShapeError error = resources->createVertexBuffer(subObject);
        if (!error.ok())
            throwError(error);
    }
    // The vertex_sets token is passed over unread.
    p = reader.header(p).end; // vertex_sets
    readPrimitives(reader, p, model, level, subObject, resources);
}

} // namespace

void parseDistanceLevel(const ShapeTokenReader& reader, qint64 at, qint32 k, const ShapeData& model,
                        DistanceLevel& level, ShapeResources* resources)
{
    Q_UNUSED(k);
    const TokenHeader levelHeader = reader.header(at);
    const TokenHeader selection = reader.header(levelHeader.content);
    level.selection = reader.float32(selection.content);
    const TokenHeader hierarchy = reader.header(selection.end);
    readHierarchy(reader, hierarchy, model.numMatrices(), level.hierarchy);

    qint64 p = hierarchy.end;
    const TokenHeader subObjects = reader.header(p);
    p = subObjects.content;
    const qint32 n = reader.count(p, kMinTokenSize);
    p += 4;
    level.subObjects.reserve(n);
    for (qint32 i = 0; i < n; ++i) {
        const TokenHeader subObject = reader.header(p);
        // Reading goes into the element just added; nothing else adds to level.subObjects
        // meanwhile, so the reference passed down stays valid.
        level.subObjects.emplace_back();
        readSubObject(reader, subObject.content, model, level, level.subObjects.back(), resources);
        p = subObject.end;
    }
}

} // namespace orbicam
