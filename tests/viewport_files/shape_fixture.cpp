/*
 * Builds binary shape bytes in code, in the order the walk reads them. Every piece goes through
 * token, which writes a 4-byte little-endian id, a 4-byte body length and a body of one
 * label-length byte, the label's UTF-16 units and the content; list puts an element count before
 * its elements. buildShapeData nests sub-objects into levels and appends the lists of a whole
 * shape in a fixed order behind a 16-byte header. plainSimFile and compressedSimFile wrap any data
 * in a file header, the latter after zlib compression.
 */
#include "shape_fixture.h"

#include <QtEndian>

#include <cstring>

#include <zlib.h>

namespace viewport_files {
namespace {

QByteArray floats(const std::vector<float>& values)
{
    QByteArray bytes;
    for (float v : values)
        bytes += f32(v);
    return bytes;
}

// Each vertex token carries flags 0, its point and normal, two fixed values and a nested token
// with the uv count and indices; the header token carries the sub-object flags and four fixed
// values.
QByteArray buildSubObject(const FixtureSubObject& subObject)
{
    std::vector<QByteArray> vertices;
    for (const FixtureVertex& v : subObject.vertices) {
        std::vector<QByteArray> uvs;
        QByteArray uvContent = le32(qint32(v.uvs.size()));
        for (qint32 uv : v.uvs)
            uvContent += le32(uv);
        vertices.push_back(token(48, le32(0) + le32(v.point) + le32(v.normal) + le32(-1) + le32(0) +
                                         token(49, uvContent)));
    }
    std::vector<QByteArray> primitives;
    primitives.reserve(subObject.primitives.size());
    const FixturePrimitive* previous = nullptr;
    for (const FixturePrimitive& p : subObject.primitives) {
        // A run of equal primitives (hundreds of thousands in a costly shape) shares its bytes.
        const bool repeated = previous && previous->primStateIdx == p.primStateIdx && previous->indices == p.indices;
        previous = &p;
        if (repeated) {
            primitives.push_back(primitives.back());
            continue;
        }
        if (p.primStateIdx >= 0) {
            primitives.push_back(token(56, le32(p.primStateIdx)));
            continue;
        }
        QByteArray indices = le32(qint32(p.indices.size()));
        for (qint32 index : p.indices)
            indices += le32(index);
        // A trilist token holds the index token (count, then indices) followed by two tokens each
        // holding a zero.
        primitives.push_back(token(60, token(63, indices) + token(64, le32(0)) + token(65, le32(0))));
    }
    return token(39, token(40, le32(subObject.flags) + le32(-1) + le32(-1) + le32(0x1d2) + le32(0x1c4)) +
                         list(50, vertices) + list(52, {}) + list(53, primitives));
}

QByteArray buildLevel(const FixtureLevel& level)
{
    QByteArray hierarchy = le32(qint32(level.hierarchy.size()));
    for (qint32 parent : level.hierarchy)
        hierarchy += le32(parent);
    std::vector<QByteArray> subObjects;
    for (const FixtureSubObject& s : level.subObjects)
        subObjects.push_back(buildSubObject(s));
    // The nesting is level token, then a header token holding the selection and hierarchy tokens,
    // then the sub-object list; tests that find a level from its selection token rely on this
    // order.
    return token(37, token(34, token(35, f32(level.selection)) + token(67, hierarchy)) + list(38, subObjects));
}

QByteArray buildAnimations(const ShapeFixture& fixture)
{
    std::vector<QByteArray> nodes;
    for (const FixtureNode& node : fixture.nodes) {
        std::vector<QByteArray> controllers;
        for (const FixtureController& c : node.controllers) {
            std::vector<QByteArray> keys;
            for (const FixtureKey& k : c.keys)
                keys.push_back(token(c.keyType, le32(k.frame) + floats(k.values)));
            controllers.push_back(list(c.type, keys));
        }
        // The node's name travels as the token's label, not in its content.
        nodes.push_back(token(26, list(25, controllers), node.name));
    }
    // All nodes go into a single animation, the only element of the outer list.
    const QByteArray animation = token(28, le32(fixture.frameCount) + le32(fixture.frameRate) + list(27, nodes));
    return list(29, {animation});
}

} // namespace

QByteArray le32(qint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// Copies the float's bit pattern into an integer so that le32 writes the float's four bytes in
// little-endian order.
QByteArray f32(float value)
{
    quint32 bits;
    std::memcpy(&bits, &value, 4);
    return le32(qint32(bits));
}

// Writes a 16-bit count of UTF-16 units, then each unit little-endian: "ab" gives six bytes.
QByteArray str16(const QString& text)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian(quint16(text.size()), bytes.data());
    for (QChar c : text) {
        QByteArray unit(2, '\0');
        qToLittleEndian(c.unicode(), unit.data());
        bytes += unit;
    }
    return bytes;
}

QByteArray token(quint16 id, const QByteArray& content, const QString& label)
{
    // The label keeps its units but trades str16's 16-bit count for a single byte, so an empty
    // label costs one zero byte and an unlabelled token has a 9-byte head: token(35, f32(100)) is
    // 13 bytes with length field 5.
    QByteArray labelBytes = str16(label).mid(2);
    QByteArray body = QByteArray(1, char(label.size())) + labelBytes + content;
    return le32(id) + le32(qint32(body.size())) + body;
}

QByteArray list(quint16 id, const std::vector<QByteArray>& elements, const QString& label)
{
    QByteArray content = le32(qint32(elements.size()));
    for (const QByteArray& e : elements)
        content += e;
    return token(id, content, label);
}

QByteArray buildShapeData(const ShapeFixture& f)
{
    std::vector<QByteArray> shaders, points, uvPoints, normals, matrices, images, textures, vtxStates, primStates,
        levels;
    for (const QString& s : f.shaders)
        shaders.push_back(token(129, str16(s)));
    for (const auto& p : f.points)
        points.push_back(token(2, floats(p)));
    for (const auto& uv : f.uvPoints)
        uvPoints.push_back(token(8, floats(uv)));
    for (const auto& n : f.normals)
        normals.push_back(token(3, floats(n)));
    for (size_t i = 0; i < f.matrixNames.size(); ++i)
        matrices.push_back(token(65, floats({1, 0, 0, 0, 1, 0, 0, 0, 1, float(i), 2.5f * float(i), -1}),
                                 f.matrixNames[i]));
    for (const QString& image : f.images)
        images.push_back(token(13, str16(image)));
    for (qint32 t : f.textures)
        textures.push_back(token(15, le32(t) + le32(0) + f32(0) + le32(0xff000000)));
    for (const auto& [matrix, material] : f.vtxStates)
        vtxStates.push_back(token(46, le32(0) + le32(matrix) + le32(material) + le32(0) + le32(2)));
    for (const FixturePrimState& p : f.primStates) {
        QByteArray texIdxs = le32(qint32(p.texIdxs.size()));
        for (qint32 t : p.texIdxs)
            texIdxs += le32(t);
        primStates.push_back(token(54, le32(0) + le32(p.shader) + token(61, texIdxs) + f32(p.zBias) +
                                           le32(p.vtxState) + le32(p.alphaTestMode) + le32(0) + le32(1)));
    }
    for (const FixtureLevel& level : f.levels)
        levels.push_back(buildLevel(level));
    const QByteArray lodControl =
        token(32, token(33, le32(0)) + list(36, levels));
    // The sphere token holds the first three sphere floats in a nested token and the fourth as a
    // float after it.
    QByteArray shape = token(70, le32(0) + le32(0)) +
                       list(68, {token(69, token(3, floats({f.sphere[0], f.sphere[1], f.sphere[2]})) + f32(f.sphere[3]))}) +
                       list(72, shaders) + list(74, {token(150, str16(QStringLiteral("MipLinear")))}) +
                       list(7, points) + list(9, uvPoints) + list(5, normals) + list(76, {}) + list(11, {}) +
                       list(66, matrices) + list(14, images) + list(16, textures) + list(18, {}) +
                       list(79, {}) + list(47, vtxStates) + list(55, primStates) + list(31, {lodControl});
    // Without animations the data ends after the level list.
    if (f.withAnimations)
        shape += buildAnimations(f);
    return QByteArray("JINX0s1b______\r\n") + token(71, shape);
}

QByteArray plainSimFile(const QByteArray& data)
{
    return QByteArray("SIMISA@@@@@@@@@@") + data;
}

QByteArray sizeField(qint32 size)
{
    return le32(size);
}

QByteArray compressedSimFile(const QByteArray& data, const QByteArray& sizeField)
{
    // compressBound gives room for the worst case and compress lowers length to what it wrote, so
    // the stream is cut to that.
    uLongf length = compressBound(uLong(data.size()));
    QByteArray stream(qsizetype(length), '\0');
    compress(reinterpret_cast<Bytef*>(stream.data()), &length, reinterpret_cast<const Bytef*>(data.constData()),
             uLong(data.size()));
    stream.truncate(qsizetype(length));
    // The given size field stands between the first eight header bytes and four more, unchanged.
    return QByteArray("SIMISA@F") + sizeField + QByteArray("@@@@") + stream;
}

} // namespace viewport_files
