#pragma once

// Binary shape data built in code, token by token, in the layout real shapes use; small enough to
// show one edge case at a time.

#include <QByteArray>
#include <QString>

#include <vector>

namespace viewport_files {

QByteArray le32(qint32 value);
QByteArray f32(float value);
QByteArray str16(const QString& text);
QByteArray token(quint16 id, const QByteArray& content, const QString& label = {});
QByteArray list(quint16 id, const std::vector<QByteArray>& elements, const QString& label = {});

struct FixtureVertex {
    qint32 point = 0;
    qint32 normal = 0;
    std::vector<qint32> uvs = {0};
};

// Either a prim_state_idx switch (primStateIdx >= 0) or an indexed_trilist.
struct FixturePrimitive {
    qint32 primStateIdx = -1;
    std::vector<qint32> indices;
};

struct FixtureSubObject {
    qint32 flags = 0x400;
    std::vector<FixtureVertex> vertices = {{0, 0, {0}}, {1, 0, {1}}, {2, 0, {2}}, {3, 0, {3}}};
    std::vector<FixturePrimitive> primitives = {{0, {}}, {-1, {0, 1, 2, 2, 1, 3}}};
};

struct FixtureLevel {
    float selection = 100;
    std::vector<qint32> hierarchy = {-1, 0};
    std::vector<FixtureSubObject> subObjects = {FixtureSubObject()};
};

struct FixturePrimState {
    qint32 shader = 0;
    std::vector<qint32> texIdxs = {0};
    float zBias = 0;
    qint32 vtxState = 0;
    qint32 alphaTestMode = 0;
};

struct FixtureKey {
    qint32 frame = 0;
    std::vector<float> values;
};

struct FixtureController {
    quint16 type = 21;    // linear_pos; 24 is tcb_rot
    quint16 keyType = 19; // linear_key; 23 is slerp_rot
    std::vector<FixtureKey> keys;
};

struct FixtureNode {
    QString name;
    std::vector<FixtureController> controllers;
};

struct ShapeFixture {
    float sphere[4] = {1, 2, 3, 4};
    std::vector<QString> shaders = {QStringLiteral("TexDiff"), QStringLiteral("BlendATexDiff")};
    std::vector<std::vector<float>> points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    std::vector<std::vector<float>> uvPoints = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    std::vector<std::vector<float>> normals = {{0, 0, 1}};
    std::vector<QString> matrixNames = {QStringLiteral("MAIN"), QStringLiteral("DOOR_LEFT")};
    std::vector<QString> images = {QStringLiteral("a.ace"), QStringLiteral("b.ace")};
    std::vector<qint32> textures = {0, 1}; // first value of each texture token
    std::vector<std::pair<qint32, qint32>> vtxStates = {{0, -5}, {1, -5}};
    std::vector<FixturePrimState> primStates = {FixturePrimState()};
    std::vector<FixtureLevel> levels = {FixtureLevel()};
    bool withAnimations = true;
    qint32 frameCount = 2;
    qint32 frameRate = 30;
    std::vector<FixtureNode> nodes = {
        {QStringLiteral("main"), {}},
        {QStringLiteral("Door_left"), {{21, 19, {{0, {0, 0, 0}}, {1, {0, 1, 0}}}}, {24, 23, {{0, {0, 0, 0, 1}}}}}},
    };
};

// The data as readFile gives it: a 16-byte "JINX0s1b" header, then the shape token.
QByteArray buildShapeData(const ShapeFixture& fixture);

// A whole simulator file around data: plain ("SIMISA@@@@@@@@@@"), or zlib-compressed with the
// given size field (4 bytes as they stand in the file).
QByteArray plainSimFile(const QByteArray& data);
QByteArray compressedSimFile(const QByteArray& data, const QByteArray& sizeField);
QByteArray sizeField(qint32 size);

} // namespace viewport_files
