#pragma once

// The parsed form of a binary shape: what the shape walk (shape_binary.h) takes from the token tree
// and what the model draws and answers queries from. Plain values only: what a device makes of them
// (textures, buffers, state blocks) is the model's (viewport/model/device_shape.h).

#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <vector>

namespace orbicam {

struct Vec3 {
    float x = 0, y = 0, z = 0;
};

struct UVPoint {
    float u = 0, v = 0;
};

// Row by row, Direct3D's row-vector layout: rows 0 to 2 the axes, row 3 the translation.
struct ShapeMatrix {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
};

// Shader flag bits, from the shader's name.
enum ShaderFlag : quint32 {
    ShaderDiff = 1,   // name contains "Diff"
    ShaderTex = 2,    // name contains "Tex"
    ShaderBlendA = 4, // name contains "BlendA"
};

// One per image: the image's file name (empty for an image no texture uses), what loadAce
// found (filled when textures are loaded), and the first texture slot that shows the image.
struct TextureEntry {
    QString name;
    QString description;
    qint32 width = 0;
    qint32 height = 0;
    qint32 textureIndex = 0;
};

struct VtxState {
    qint32 matrixIndex = 0;
    qint32 lightMaterial = 0;
};

struct PrimState {
    qint32 shader = 0;
    quint8 texture = 0; // low byte of the first texture index
    float zBias = 0;
    qint32 vtxState = 0;
    qint32 alphaTestMode = 0;
};

// The vertex-buffer layout: XYZ | NORMAL | TEX1 (flexible vertex format 0x112), 32 bytes.
struct ModelVertex {
    float x = 0, y = 0, z = 0;
    float nx = 0, ny = 0, nz = 0;
    float u = 0, v = 0;
};
static_assert(sizeof(ModelVertex) == 32, "vertex layout is 32 bytes");
constexpr quint32 kModelVertexFormat = 0x112;

// A trilist's indices lie in its sub-object's index array, indexCount of them from firstIndex on.
// minIndex and maxIndex are the smallest and largest as the file wrote them, before they were kept in
// 16 bits: drawing checks them, so that an index 16 bits cannot hold leaves the trilist undrawn.
struct Trilist {
    quint32 firstIndex = 0;
    qint32 indexCount = 0;
    qint32 minIndex = 0;
    qint32 maxIndex = 0;
    qint32 primState = 0;

    // indexCount / 3 to the nearest whole number.
    qint32 triangleCount() const { return (indexCount + 1) / 3; }
};

// A run of 16-bit indices: a trilist's, inside its sub-object's array.
class IndexRange {
public:
    IndexRange(const quint16* first, size_t count) : first_(first), count_(count) {}
    const quint16* begin() const { return first_; }
    const quint16* end() const { return first_ + count_; }
    const quint16* data() const { return first_; }
    size_t size() const { return count_; }
    quint16 operator[](size_t i) const { return first_[i]; }

private:
    const quint16* first_;
    size_t count_;
};

// One index array serves all of a sub-object's trilists: a shape may hold millions of trilists of an
// index or two, and an array each would cost many times their data.
struct SubObject {
    qint32 flags = 0;
    std::vector<ModelVertex> vertices;
    std::vector<quint16> indices; // every trilist's indices, one trilist after another
    std::vector<Trilist> trilists;
    qint32 primitiveCount = 0; // primitive tokens, trilists or not

    qint32 vertexCount() const { return qint32(vertices.size()); }
    qint32 trilistCount() const { return qint32(trilists.size()); }

    // The trilist's indices; none when its range lies outside the array.
    IndexRange indicesOf(const Trilist& trilist) const
    {
        const bool inside = trilist.indexCount >= 0 && trilist.firstIndex <= indices.size() &&
                            size_t(trilist.indexCount) <= indices.size() - trilist.firstIndex;
        return inside ? IndexRange(indices.data() + trilist.firstIndex, size_t(trilist.indexCount))
                      : IndexRange(indices.data(), 0);
    }

    // Adds a trilist of count indices as the file holds them (count above 0): kept in their low
    // 16 bits, their smallest and largest as written.
    void appendTrilist(qint32 primState, const qint32* written, qint32 count)
    {
        Trilist trilist;
        trilist.firstIndex = quint32(indices.size());
        trilist.indexCount = count;
        trilist.primState = primState;
        trilist.minIndex = trilist.maxIndex = written[0];
        for (qint32 i = 0; i < count; ++i) {
            indices.push_back(quint16(written[i]));
            trilist.minIndex = std::min(trilist.minIndex, written[i]);
            trilist.maxIndex = std::max(trilist.maxIndex, written[i]);
        }
        trilists.push_back(trilist);
    }
};

struct DistanceLevel {
    float selection = 0;
    std::vector<qint32> hierarchy; // parent index per matrix; 0 or below (-1 mostly) for a root
    std::vector<SubObject> subObjects;

    qint32 subObjectCount() const { return qint32(subObjects.size()); }
    // The triangles of every trilist of the level.
    qint32 triangleCount() const
    {
        qint32 triangles = 0;
        for (const SubObject& subObject : subObjects)
            for (const Trilist& trilist : subObject.trilists)
                triangles += trilist.triangleCount();
        return triangles;
    }
};

struct BoundingSphere {
    float x = 0, y = 0, z = 0;
    float radius = 0;
};

constexpr qint32 kLinearPosController = 21; // every other controller type rotates

struct AnimKey {
    qint32 frame = 0;
    float x = 0, y = 0, z = 0, w = 0; // position (x, y, z) or quaternion
};

struct AnimController {
    qint32 type = 0;
    std::vector<AnimKey> keys;
};

struct AnimNode {
    QString name; // upper case
    std::vector<AnimController> controllers;
    bool notTimeAnimated = false; // doors, mirrors, pantographs and wipers move only on demand
};

struct ShapeData {
    std::vector<Vec3> points;
    std::vector<Vec3> normals;
    std::vector<UVPoint> uvPoints;
    std::vector<ShapeMatrix> matrices;
    std::vector<QString> matrixNames;
    std::vector<quint32> shaderFlags;
    std::vector<TextureEntry> textureTable; // one per image
    std::vector<qint32> slotImages;         // one per texture slot (texture token): its image
    std::vector<VtxState> vtxStates;
    std::vector<PrimState> primStates;
    std::vector<DistanceLevel> levels;
    BoundingSphere sphere;
    qint32 frameCount = 0;
    qint32 frameRate = 0;
    std::vector<AnimNode> animNodes;

    qint32 numPoints() const { return qint32(points.size()); }
    qint32 numNormals() const { return qint32(normals.size()); }
    qint32 numUVPoints() const { return qint32(uvPoints.size()); }
    qint32 numMatrices() const { return qint32(matrices.size()); }
    qint32 numLODs() const { return qint32(levels.size()); }
    qint32 numTextures() const { return qint32(textureTable.size()); }
};

} // namespace orbicam
