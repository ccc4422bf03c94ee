// Cutting a parsed shape back to what the walk had read at a device step: a refused buffer must
// leave the shape a walk stopped at that point leaves, the same as if the data ended there.

#include <gtest/gtest.h>

#include <algorithm>

#include "shape_fixture.h"
#include "support/raw_bytes.h"
#include "viewport/shape/shape_binary.h"
#include "viewport/shape/shape_cut.h"

using namespace orbicam;
using namespace viewport_files;

namespace {

// Everything the shape holds, as text to compare.
QByteArray describe(const ShapeData& s)
{
    QByteArray out = bytesOf(s.points).toHex() + bytesOf(s.normals).toHex() + bytesOf(s.uvPoints).toHex() + '\n'
        + bytesOf(s.matrices).toHex() + bytesOf(s.shaderFlags).toHex() + bytesOf(s.slotImages).toHex() + '\n';
    for (const QString& name : s.matrixNames)
        out += name.toUtf8() + ' ';
    for (const TextureEntry& e : s.textureTable)
        out += e.name.toUtf8() + '/' + e.description.toUtf8() + '/' + QByteArray::number(e.textureIndex) + ' ';
    out += '\n' + bytesOf(s.vtxStates).toHex();
    for (const PrimState& p : s.primStates)
        out += ' ' + QByteArray::number(p.shader) + ':' + QByteArray::number(p.texture) + ':'
            + QByteArray::number(p.vtxState);
    for (const DistanceLevel& level : s.levels) {
        out += "\nlevel " + QByteArray::number(level.selection) + ' ' + QByteArray::number(level.triangleCount()) + ' '
            + bytesOf(level.hierarchy).toHex();
        for (const SubObject& sub : level.subObjects) {
            out += "\n sub " + QByteArray::number(sub.flags) + ' ' + QByteArray::number(sub.primitiveCount) + ' '
                + bytesOf(sub.vertices).toHex();
            for (const Trilist& t : sub.trilists)
                out += ' ' + QByteArray::number(t.primState) + ':' + bytesOf(sub.indicesOf(t)).toHex();
        }
    }
    out += "\nanimation " + QByteArray::number(s.frameCount) + ' ' + QByteArray::number(s.frameRate) + ' '
        + QByteArray::number(qint64(s.animNodes.size()));
    return out;
}

// Two levels of two sub-objects, each with two trilists apart from a state switch.
ShapeFixture twoLevels()
{
    ShapeFixture fixture;
    fixture.primStates.resize(2);
    FixtureSubObject sub;
    sub.primitives = {{0, {}}, {-1, {0, 1, 2}}, {1, {}}, {-1, {2, 1, 3, 0, 1, 3}}};
    FixtureSubObject other = sub;
    other.flags = 0x100;
    other.vertices.pop_back();
    other.primitives = {{-1, {2, 1, 0}}, {1, {}}, {-1, {0, 0, 1}}};
    fixture.levels = {FixtureLevel{100, {-1, 0}, {sub, other}}, FixtureLevel{400, {-1, 0}, {other, sub}}};
    return fixture;
}

// The shapes a walk leaves when the data ends at each byte, shortest first.
std::vector<ShapeData> everyCutOfTheData(const QByteArray& data)
{
    std::vector<ShapeData> shapes(size_t(data.size()) + 1);
    for (qsizetype length = 0; length <= data.size(); ++length)
        parseBinaryShape(data.left(length), shapes[size_t(length)]);
    return shapes;
}

// The first of them that holds what `holds` asks for: the walk stopped right after reading it.
template <typename Holds>
QByteArray walkStoppedAfter(const std::vector<ShapeData>& walks, Holds holds)
{
    const auto found = std::find_if(walks.begin(), walks.end(), holds);
    return found == walks.end() ? QByteArray("never") : describe(*found);
}

TEST(ShapeCut, ARefusedBufferLeavesWhatAWalkStoppedThereLeaves)
{
    const QByteArray data = buildShapeData(twoLevels());
    ShapeData whole;
    ASSERT_TRUE(parseBinaryShape(data, whole).ok());
    const std::vector<ShapeData> walks = everyCutOfTheData(data);
    const auto subObjectOf = [](const ShapeData& shape, qint32 k, qint32 s) -> const SubObject* {
        if (k >= shape.numLODs() || s >= shape.levels[k].subObjectCount())
            return nullptr;
        return &shape.levels[k].subObjects[s];
    };
    int points = 0;
    for (qint32 k = 0; k < whole.numLODs(); ++k)
        for (qint32 s = 0; s < whole.levels[k].subObjectCount(); ++s, ++points) {
            ShapeData cut = whole;
            cutShapeAtVertices(cut, k, s);
            EXPECT_EQ(describe(cut), walkStoppedAfter(walks, [&](const ShapeData& walk) {
                          const SubObject* read = subObjectOf(walk, k, s);
                          return read && read->vertexCount() > 0;
                      })) << "vertices of " << k << "/" << s;
            for (qint32 t = 0; t < whole.levels[k].subObjects[s].trilistCount(); ++t, ++points) {
                ShapeData cutAtTrilist = whole;
                cutShapeAtTrilist(cutAtTrilist, k, s, t);
                EXPECT_EQ(describe(cutAtTrilist), walkStoppedAfter(walks, [&](const ShapeData& walk) {
                              const SubObject* read = subObjectOf(walk, k, s);
                              return read && read->trilistCount() > t;
                          })) << "trilist " << k << "/" << s << "/" << t;
            }
        }
    EXPECT_EQ(points, 12);
}

TEST(ShapeCut, ARefusedTextureKeepsTheSlotsBeforeItAndTheImagesTheyName)
{
    ShapeFixture fixture;
    fixture.images = {QStringLiteral("a.ace"), QStringLiteral("b.ace"), QStringLiteral("c.ace")};
    fixture.textures = {1, 0, 1, 2};
    ShapeData shape;
    ASSERT_TRUE(parseBinaryShape(buildShapeData(fixture), shape).ok());
    shape.textureTable[0].description = QStringLiteral("RGB 24bit solid"); // described, then refused

    cutShapeAtTexture(shape, 1);
    EXPECT_EQ(shape.slotImages, std::vector<qint32>{1});
    // The refused image keeps its entry; the one first used after it is as if never read.
    EXPECT_EQ(shape.textureTable[1].name, QStringLiteral("b.ace"));
    EXPECT_EQ(shape.textureTable[0].name, QStringLiteral("a.ace"));
    EXPECT_EQ(shape.textureTable[0].textureIndex, 1);
    EXPECT_EQ(shape.textureTable[0].description, QStringLiteral("RGB 24bit solid"));
    EXPECT_EQ(shape.textureTable[2].name, QString());
    EXPECT_EQ(shape.textureTable[2].textureIndex, 0);
    EXPECT_EQ(shape.numTextures(), 3);
    // What the walk reads after the textures is gone; what it read before stays.
    EXPECT_TRUE(shape.vtxStates.empty());
    EXPECT_TRUE(shape.primStates.empty());
    EXPECT_EQ(shape.numLODs(), 0);
    EXPECT_EQ(shape.frameCount, 0);
    EXPECT_TRUE(shape.animNodes.empty());
    EXPECT_EQ(shape.numPoints(), 4);
    EXPECT_EQ(shape.numMatrices(), 2);
}

} // namespace
