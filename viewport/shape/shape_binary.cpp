#include "viewport/shape/shape_binary.h"

#include <limits>

#include "viewport/shape/shape_binary_parts.h"
#include "viewport/shape/shape_token_reader.h"

namespace orbicam {
namespace {

constexpr qint64 kShapeAt = 16;
constexpr quint16 kAnimationsId = 29;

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

// The steps of the walk share the reader, the position and what they build. Each section is a
// token inside `shape`; its elements lie inside the section.
class ShapeWalk {
public:
    ShapeWalk(const QByteArray& data, ShapeData& model, const ShapeWalkSettings& settings)
        : reader_(data), model_(model), settings_(settings)
    {
    }

    void run();

private:
    // The next section of the shape, entered.
    TokenHeader section()
    {
        const TokenHeader token = reader_.header(p_, shapeEnd_);
        p_ = token.content;
        return token;
    }
    void skip() { p_ = reader_.header(p_, shapeEnd_).end; }
    // A section's element count; p moves past it.
    qint32 count(const TokenHeader& section, qint64 elementSize = kMinTokenSize)
    {
        const qint32 n = reader_.count(p_, elementSize, section.end);
        p_ += 4;
        return n;
    }
    qint32 count16(const TokenHeader& section)
    {
        const qint32 n = reader_.count16(p_, kMinTokenSize, section.end);
        p_ += 4;
        return n;
    }

    void readVolumes();
    void readShaderNames();
    void readVectors(std::vector<Vec3>& into);
    void readUVPoints();
    void readMatrices();
    void readImages(std::vector<QString>& images);
    void readTextures(const std::vector<QString>& images);
    void readVtxStates();
    void readPrimStates();
    void readLodControls();
    void checkStates() const;

    ShapeTokenReader reader_;
    ShapeData& model_;
    const ShapeWalkSettings& settings_;
    qint64 p_ = kShapeAt;
    qint64 shapeEnd_ = 0;
};

void ShapeWalk::run()
{
    // A shape cut short is read as far as it goes.
    const TokenHeader shape = reader_.header(p_, std::numeric_limits<qint64>::max());
    shapeEnd_ = shape.end;
    p_ = shape.content;
    skip(); // shape_header
    readVolumes();
    readShaderNames();
    skip(); // texture_filter_names
    readVectors(model_.points);
    readUVPoints();
    readVectors(model_.normals);
    skip(); // sort_vectors
    skip(); // colours
    readMatrices();
    std::vector<QString> images;
    readImages(images);
    readTextures(images);
    skip(); // light_materials
    skip(); // light_model_cfgs
    readVtxStates();
    readPrimStates();
    checkStates();
    readLodControls();
    if (p_ < shape.end) {
        const TokenHeader animations = reader_.header(p_, shapeEnd_);
        if (animations.id == kAnimationsId)
            parseAnimations(reader_, animations, model_);
    }
}

void ShapeWalk::readVolumes()
{
    const TokenHeader volumes = section();
    if (count(volumes) > 0) {
        const TokenHeader sphere = reader_.header(p_, volumes.end);
        const qint64 vector = reader_.header(sphere.content, sphere.end).content;
        model_.sphere.x = reader_.float32(vector);
        model_.sphere.y = reader_.float32(vector + 4);
        model_.sphere.z = reader_.float32(vector + 8);
        model_.sphere.radius = reader_.float32(vector + 12);
    }
    p_ = volumes.end;
}

void ShapeWalk::readShaderNames()
{
    const TokenHeader shaders = section();
    const qint32 n = count(shaders);
    model_.shaderFlags.reserve(n);
    for (qint32 i = 0; i < n; ++i) {
        const TokenHeader shader = reader_.header(p_, shaders.end);
        model_.shaderFlags.push_back(shaderFlagsOf(reader_.string(shader.content)));
        p_ = shader.end;
    }
    p_ = shaders.end;
}

void ShapeWalk::readVectors(std::vector<Vec3>& into)
{
    const TokenHeader vectors = section();
    const qint32 n = count(vectors);
    into.reserve(n);
    for (qint32 i = 0; i < n; ++i) {
        const TokenHeader token = reader_.header(p_, vectors.end);
        into.push_back({reader_.float32(token.content), reader_.float32(token.content + 4),
                        reader_.float32(token.content + 8)});
        p_ = token.end;
    }
    p_ = vectors.end;
}

void ShapeWalk::readUVPoints()
{
    const TokenHeader uvPoints = section();
    const qint32 n = count(uvPoints);
    model_.uvPoints.reserve(n);
    for (qint32 i = 0; i < n; ++i) {
        const TokenHeader token = reader_.header(p_, uvPoints.end);
        model_.uvPoints.push_back({reader_.float32(token.content), reader_.float32(token.content + 4)});
        p_ = token.end;
    }
    p_ = uvPoints.end;
}

void ShapeWalk::readMatrices()
{
    const TokenHeader matrices = section();
    const qint32 n = count(matrices);
    model_.matrices.reserve(n);
    model_.matrixNames.reserve(n);
    for (qint32 i = 0; i < n; ++i) {
        const TokenHeader token = reader_.header(p_, matrices.end);
        ShapeMatrix matrix;
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 3; ++column)
                matrix.m[row][column] = reader_.float32(token.content + 4 * (3 * row + column));
        model_.matrixNames.push_back(reader_.label(token));
        model_.matrices.push_back(matrix);
        p_ = token.end;
    }
    p_ = matrices.end;
}

void ShapeWalk::readImages(std::vector<QString>& images)
{
    const TokenHeader section = this->section();
    const qint32 n = count(section);
    images.reserve(n);
    for (qint32 i = 0; i < n; ++i) {
        const TokenHeader token = reader_.header(p_, section.end);
        images.push_back(reader_.string(token.content));
        p_ = token.end;
    }
    model_.textureTable.resize(images.size());
    p_ = section.end;
}

void ShapeWalk::readTextures(const std::vector<QString>& images)
{
    const TokenHeader textures = section();
    const qint32 n = count(textures);
    model_.textures.reserve(n);
    // The first slot made for each image; later textures on the same image share its object.
    std::vector<qint32> slotOfImage(images.size(), -1);
    for (qint32 i = 0; i < n; ++i) {
        const TokenHeader token = reader_.header(p_, textures.end);
        const qint32 j = reader_.int32(token.content) & 0xffff;
        ShapeTokenReader::checkIndex(j, qint64(images.size()), "image", token.content);
        if (slotOfImage[j] >= 0) {
            model_.textures.push_back(model_.textures[slotOfImage[j]]);
        } else {
            TextureEntry& entry = model_.textureTable[j];
            entry.name = images[j];
            entry.textureIndex = i;
            slotOfImage[j] = i;
            TextureSlot slot;
            if (settings_.loadAceFiles && settings_.resources) {
                const ShapeError error = settings_.resources->loadTexture(images[j], entry, slot);
                if (!error.ok())
                    throw ShapeWalkFailure{error};
            }
            model_.textures.push_back(slot);
        }
        p_ = token.end;
    }
    p_ = textures.end;
}

void ShapeWalk::readVtxStates()
{
    const TokenHeader states = section();
    const qint32 n = count16(states);
    model_.vtxStates.reserve(n);
    for (qint32 i = 0; i < n; ++i) {
        const TokenHeader token = reader_.header(p_, states.end);
        model_.vtxStates.push_back({reader_.int32(token.content + 4), reader_.int32(token.content + 8)});
        p_ = token.end;
    }
    p_ = states.end;
}

void ShapeWalk::readPrimStates()
{
    const TokenHeader states = section();
    const qint32 n = count16(states);
    model_.primStates.reserve(n);
    for (qint32 i = 0; i < n; ++i) {
        const TokenHeader token = reader_.header(p_, states.end);
        PrimState state;
        state.shader = reader_.int32(token.content + 4);
        const TokenHeader texIdxs = reader_.header(token.content + 8, token.end);
        // Only the low byte of the list's count is looked at, and of its first index.
        if (reader_.byte(texIdxs.content) != 0)
            state.texture = reader_.byte(texIdxs.content + 4);
        state.zBias = reader_.float32(texIdxs.end);
        state.vtxState = reader_.int32(texIdxs.end + 4);
        state.alphaTestMode = reader_.int32(texIdxs.end + 8);
        model_.primStates.push_back(state);
        p_ = token.end;
    }
    p_ = states.end;
}

// The drawing code follows these references without further checks.
void ShapeWalk::checkStates() const
{
    for (const VtxState& state : model_.vtxStates)
        ShapeTokenReader::checkIndex(state.matrixIndex, model_.numMatrices(), "matrix index", -1);
    for (const PrimState& state : model_.primStates) {
        ShapeTokenReader::checkIndex(state.shader, qint64(model_.shaderFlags.size()), "shader", -1);
        ShapeTokenReader::checkIndex(state.vtxState, qint64(model_.vtxStates.size()), "vertex state", -1);
    }
}

void ShapeWalk::readLodControls()
{
    const TokenHeader controls = section();
    // Only the first lod_control is read.
    const TokenHeader control = reader_.header(controls.content + 4, controls.end);
    const TokenHeader levelsHeader = reader_.header(control.content, control.end);
    const TokenHeader levels = reader_.header(levelsHeader.end, control.end);
    p_ = levels.content;
    const qint32 n = count(levels);
    model_.levels.reserve(n);
    for (qint32 k = 0; k < n; ++k) {
        const TokenHeader level = reader_.header(p_, levels.end);
        model_.levels.emplace_back();
        parseDistanceLevel(reader_, level, k, model_, model_.levels.back(), settings_.resources);
        p_ = level.end;
    }
}

} // namespace

QString ShapeError::info() const
{
    return QStringLiteral("Error %1 - %2").arg(number).arg(description);
}

ShapeError parseBinaryShape(const QByteArray& data, ShapeData& model, const ShapeWalkSettings& settings)
{
    model = ShapeData();
    try {
        ShapeWalk(data, model, settings).run();
    } catch (const ShapeWalkFailure& failure) {
        return failure.error;
    } catch (const std::bad_alloc&) {
        return ShapeError{7, QStringLiteral("Out of memory"), -1};
    }
    return {};
}

} // namespace orbicam
