#include "viewport/shape/shape_binary.h"

#include "viewport/shape/shape_binary_parts.h"

namespace orbicam {
namespace {

constexpr qint64 kShapeAt = 16;

quint32 shaderFlagsOf(const QString& name)
{
    quint32 flags = 0;
    if (name.contains(QLatin1String("BlendA")))
        flags |= ShaderBlendA;
    if (name.contains(QLatin1String("Tex")))
        flags |= ShaderTex;
    if (name.contains(QLatin1String("Diff")))
        flags |= ShaderDiff;
    return flags;
}

// Vertex and primitive state counts: only their low 16 bits are read.
enum class CountBits { All, Low16 };

// A list token: its count, then that many elements, each read by read(element cursor) and appended
// to `into` once it is whole, so that a walk that fails keeps every element read before.
template <typename T, typename Read>
void readList(TokenCursor list, quint16 elementId, std::vector<T>& into, Read&& read, CountBits bits = CountBits::All)
{
    const qint32 n = bits == CountBits::Low16 ? list.readCount16() : list.readCount();
    into.reserve(size_t(n));
    list.forEachElement(n, elementId, [&](TokenCursor element) { into.push_back(read(element)); });
}

Vec3 readVec3(TokenCursor token)
{
    Vec3 v;
    v.x = token.readFloat();
    v.y = token.readFloat();
    v.z = token.readFloat();
    return v;
}

UVPoint readUVPoint(TokenCursor token)
{
    UVPoint uv;
    uv.u = token.readFloat();
    uv.v = token.readFloat();
    return uv;
}

VtxState readVtxState(TokenCursor token)
{
    token.skipValue(); // flags
    VtxState state;
    state.matrixIndex = token.readInt();
    state.lightMaterial = token.readInt();
    return state;
}

PrimState readPrimState(TokenCursor token)
{
    token.skipValue(); // flags
    PrimState state;
    state.shader = token.readInt();
    TokenCursor texIdxs = token.next(kTexIdxsId);
    // Only the low byte of the list's count is looked at, and of its first index.
    if ((texIdxs.readInt() & 0xff) != 0)
        state.texture = quint8(texIdxs.readInt());
    state.zBias = token.readFloat();
    state.vtxState = token.readInt();
    state.alphaTestMode = token.readInt();
    return state;
}

// The steps of the walk share what they build. Each section is a token inside `shape`, read in the
// order the format puts them.
class ShapeWalk {
public:
    ShapeWalk(const QByteArray& data, ShapeData& shape) : data_(data), shape_(shape) {}

    void run();

private:
    void readVolumes(TokenCursor volumes);
    void readMatrices(TokenCursor matrices);
    void readTextures(TokenCursor textures, const std::vector<QString>& images);
    TokenCursor readLodControls(TokenCursor controls);

    const QByteArray& data_;
    ShapeData& shape_;
};

void ShapeWalk::run()
{
    TokenCursor shape = TokenCursor::topLevel(data_, kShapeAt).next(kShapeId);
    shape.skip(kShapeHeaderId);
    readVolumes(shape.next(kVolumesId));
    readList(shape.next(kShaderNamesId), kNamedShaderId, shape_.shaderFlags,
             [](TokenCursor& shader) { return shaderFlagsOf(shader.readString()); });
    shape.skip(kTextureFilterNamesId);
    readList(shape.next(kPointsId), kPointId, shape_.points, readVec3);
    readList(shape.next(kUVPointsId), kUVPointId, shape_.uvPoints, readUVPoint);
    readList(shape.next(kNormalsId), kVectorId, shape_.normals, readVec3);
    shape.skip(kSortVectorsId);
    shape.skip(kColoursId);
    readMatrices(shape.next(kMatricesId));
    std::vector<QString> images;
    readList(shape.next(kImagesId), kImageId, images, [](TokenCursor& image) { return image.readString(); });
    shape_.textureTable.resize(images.size());
    readTextures(shape.next(kTexturesId), images);
    shape.skip(kLightMaterialsId);
    shape.skip(kLightModelCfgsId);
    readList(shape.next(kVtxStatesId), kVtxStateId, shape_.vtxStates, readVtxState, CountBits::Low16);
    // The indices in the states are checked where drawing follows them: a state nothing draws with
    // may name anything.
    readList(shape.next(kPrimStatesId), kPrimStateId, shape_.primStates, readPrimState, CountBits::Low16);
    // Animations are looked for where the distance levels ended: a second lod_control there hides
    // them, as it always has.
    shape.resumeAt(readLodControls(shape.next(kLodControlsId)));
    if (!shape.atEnd()) {
        TokenCursor animations = shape.next();
        if (animations.id() == kAnimationsId)
            parseAnimations(animations, shape_);
    }
}

void ShapeWalk::readVolumes(TokenCursor volumes)
{
    if (volumes.readCount() <= 0)
        return;
    // Only the first sphere is read; its radius follows the centre's vector.
    TokenCursor sphere = volumes.next(kVolSphereId);
    const Vec3 centre = readVec3(sphere.next(kVectorId));
    shape_.sphere.x = centre.x;
    shape_.sphere.y = centre.y;
    shape_.sphere.z = centre.z;
    shape_.sphere.radius = sphere.readFloat();
}

void ShapeWalk::readMatrices(TokenCursor matrices)
{
    readList(matrices, kMatrixId, shape_.matrices, [this](TokenCursor& token) {
        // Twelve floats, three per row; the fourth column stays (0, 0, 0, 1).
        ShapeMatrix matrix;
        for (auto& row : matrix.m)
            for (int column = 0; column < 3; ++column)
                row[column] = token.readFloat();
        shape_.matrixNames.push_back(token.label());
        return matrix;
    });
}

void ShapeWalk::readTextures(TokenCursor textures, const std::vector<QString>& images)
{
    // The first slot of each image names it in the table; later slots show the same image.
    std::vector<bool> named(images.size(), false);
    readList(textures, kTextureId, shape_.slotImages, [&](TokenCursor& texture) {
        const qint64 at = texture.position();
        const qint32 j = texture.readInt() & 0xffff;
        checkIndex(j, qint64(images.size()), "image", at);
        if (!named[size_t(j)]) {
            named[size_t(j)] = true;
            TextureEntry& entry = shape_.textureTable[size_t(j)];
            entry.name = images[size_t(j)];
            entry.textureIndex = qint32(shape_.slotImages.size());
        }
        return j;
    });
}

// Reads the levels of the first lod_control; returns the distance_levels cursor where they ended.
TokenCursor ShapeWalk::readLodControls(TokenCursor controls)
{
    controls.skipValue(); // the count: only the first lod_control is read
    TokenCursor control = controls.next(kLodControlId);
    control.skip(kDistanceLevelsHeaderId);
    TokenCursor levels = control.next(kDistanceLevelsId);
    // The count is the number of levels from here on, read or not: a walk that fails in a level
    // leaves the levels after it empty. Each is made at once, so the count is held to the levels
    // that fit: the header with the selection and the hierarchy's count, and the sub-objects' count.
    constexpr qint64 kMinDistanceLevelSize = 5 * kMinTokenSize + 3 * 4;
    const qint32 n = levels.readCount(kMinDistanceLevelSize);
    shape_.levels.resize(size_t(n));
    size_t k = 0;
    levels.forEachElement(n, kDistanceLevelId,
                          [&](TokenCursor level) { parseDistanceLevel(level, shape_, shape_.levels[k++]); });
    return levels;
}

} // namespace

QString ShapeError::info() const
{
    return QStringLiteral("Error %1 - %2").arg(number).arg(description);
}

ShapeError parseBinaryShape(const QByteArray& data, ShapeData& shape)
{
    shape = ShapeData();
    try {
        ShapeWalk(data, shape).run();
    } catch (const ShapeWalkFailure& failure) {
        return failure.error;
    } catch (const std::bad_alloc&) {
        return ShapeError{7, QStringLiteral("Out of memory"), -1};
    }
    return {};
}

} // namespace orbicam
