// The binary shape walk over shapes built in code: what each token gives, texture slots, the
// primitive list, animations, and damaged data.

#include <gtest/gtest.h>

#include "shape_fixture.h"
#include "viewport/shape/shape_binary.h"

using namespace orbicam;
using namespace viewport_files;

namespace {

// Parses the fixture's bytes into a fresh shape. With an error pointer the outcome is handed back
// for the test to judge; without one, any error fails the calling test.
ShapeData walk(const ShapeFixture& fixture, ShapeError* error = nullptr)
{
    ShapeData model;
    const ShapeError e = parseBinaryShape(buildShapeData(fixture), model);
    if (error)
        *error = e;
    else
        EXPECT_TRUE(e.ok()) << e.info().toStdString();
    return model;
}

TEST(ShapeWalk, ReadsEveryPartOfASmallShape)
{
    const ShapeData model = walk(ShapeFixture());
    // The sphere is written as three floats plus one more, so with the fixture's 1, 2, 3, 4 the y
    // is the second float and the radius the fourth.
    EXPECT_EQ(model.sphere.y, 2);
    EXPECT_EQ(model.sphere.radius, 4);
    EXPECT_EQ(model.shaderFlags, (std::vector<quint32>{ShaderTex | ShaderDiff, ShaderBlendA | ShaderTex | ShaderDiff}));
    EXPECT_EQ(model.numPoints(), 4);
    EXPECT_EQ(model.numUVPoints(), 4);
    EXPECT_EQ(model.numNormals(), 1);
    ASSERT_EQ(model.numMatrices(), 2);
    EXPECT_EQ(model.matrixNames[1], QStringLiteral("DOOR_LEFT"));
    // The fixture writes matrix i as an identity 3x3 plus the translation (i, 2.5 i, -1); for i =
    // 1 that gives row 3 below, with the walk adding 1 as its fourth column and 0 at the end of
    // the other rows.
    const float row3[4] = {1, 2.5f, -1, 1};
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(model.matrices[1].m[3][c], row3[c]);
    EXPECT_EQ(model.matrices[1].m[0][3], 0);
    EXPECT_EQ(model.vtxStates[1].matrixIndex, 1);
    EXPECT_EQ(model.vtxStates[1].lightMaterial, -5);
    ASSERT_EQ(model.numLODs(), 1);
    const DistanceLevel& level = model.levels[0];
    EXPECT_EQ(level.selection, 100);
    EXPECT_EQ(level.hierarchy, (std::vector<qint32>{-1, 0}));
    EXPECT_EQ(level.triangleCount(), 2);
    ASSERT_EQ(level.subObjectCount(), 1);
    const SubObject& subObject = level.subObjects[0];
    EXPECT_EQ(subObject.flags, 0x400);
    ASSERT_EQ(subObject.vertexCount(), 4);
    // Vertex 3 names point 3 (1, 1, 0), the single normal (0, 0, 1) and uv point 3 (1, 1).
    const ModelVertex& v = subObject.vertices[3];
    EXPECT_EQ((std::vector<float>{v.x, v.y, v.z, v.nx, v.ny, v.nz, v.u, v.v}),
              (std::vector<float>{1, 1, 0, 0, 0, 1, 1, 1}));
    ASSERT_EQ(subObject.trilistCount(), 1);
    EXPECT_EQ(subObject.indices, (std::vector<quint16>{0, 1, 2, 2, 1, 3}));
    EXPECT_EQ(subObject.trilists[0].minIndex, 0);
    EXPECT_EQ(subObject.trilists[0].maxIndex, 3);

    EXPECT_EQ(model.frameCount, 2);
    EXPECT_EQ(model.frameRate, 30);
    ASSERT_EQ(model.animNodes.size(), 2u);
    // The fixture names the nodes main and Door_left; the walk gives them upper-cased.
    EXPECT_EQ(model.animNodes[0].name, QStringLiteral("MAIN"));
    EXPECT_FALSE(model.animNodes[0].notTimeAnimated);
    const AnimNode& door = model.animNodes[1];
    EXPECT_EQ(door.name, QStringLiteral("DOOR_LEFT"));
    EXPECT_TRUE(door.notTimeAnimated);
    ASSERT_EQ(door.controllers.size(), 2u);
    EXPECT_EQ(door.controllers[0].type, kLinearPosController);
    // Key 1 carries frame 1 and only three values 0, 1, 0, so w stays 0; the rotation key below
    // carries four values, giving w 1.
    const AnimKey& position = door.controllers[0].keys[1];
    EXPECT_EQ((std::vector<float>{float(position.frame), position.x, position.y, position.z, position.w}),
              (std::vector<float>{1, 0, 1, 0, 0}));
    EXPECT_EQ(door.controllers[1].type, 24);
    EXPECT_EQ(door.controllers[1].keys[0].w, 1);
}

// Case plays no part (doors_r, Mirror1) and the match is at the start of the name: xDOOR and the
// shorter DOO stay time-animated, as does MAIN.
TEST(ShapeWalk, NodesThatMoveOnlyOnDemand)
{
    ShapeFixture fixture;
    fixture.nodes.clear();
    for (const char* name : {"doors_r", "Mirror1", "PANTOGRAPHBOTTOM1", "wipers", "DOO", "xDOOR", "MAIN"})
        fixture.nodes.push_back({QLatin1String(name), {}});
    const ShapeData model = walk(fixture);
    std::vector<bool> flags;
    for (const AnimNode& node : model.animNodes)
        flags.push_back(node.notTimeAnimated);
    EXPECT_EQ(flags, (std::vector<bool>{true, true, true, true, false, false, false}));
}

TEST(ShapeWalk, ShaderFlagsComeFromExactPartsOfTheName)
{
    ShapeFixture fixture;
    fixture.shaders = {QStringLiteral("BlendATexDiff"), QStringLiteral("TexDiff"), QStringLiteral("Tex"),
                       QStringLiteral("AddATex"), QStringLiteral("blendatexdiff"), QStringLiteral("Diffuse")};
    // The match is case-sensitive and by part: AddATex has only the Tex bit, the lower-case name
    // has none, and Diffuse gains the Diff bit because Diff appears in it.
    EXPECT_EQ(walk(fixture).shaderFlags, (std::vector<quint32>{7, 3, 2, 2, 0, 1}));
}

TEST(ShapeWalk, WithoutAnimationsTheFrameCountIsZero)
{
    ShapeFixture fixture;
    // The animation list is then left out of the data entirely, so the walk meets the end of the
    // data right after the level list.
    fixture.withAnimations = false;
    const ShapeData model = walk(fixture);
    EXPECT_EQ(model.frameCount, 0);
    EXPECT_EQ(model.frameRate, 0);
    EXPECT_TRUE(model.animNodes.empty());
    EXPECT_EQ(model.numLODs(), 1);
}

TEST(ShapeWalk, PrimitiveStateTextureIsTheLowByteOfTheFirstIndex)
{
    ShapeFixture fixture;
    fixture.textures = {0, 1, 1, 1, 1, 1};
    fixture.primStates = {{0, {}, 0, 0, 0}, {0, {256}, 0, 0, 0}, {0, {257, 3}, 0.5f, 1, 1}, {1, {5}, 0, 0, 0}};
    const ShapeData model = walk(fixture);
    ASSERT_EQ(model.primStates.size(), 4u);
    std::vector<int> textures;
    for (const PrimState& s : model.primStates)
        textures.push_back(s.texture);
    // Traced: no indices gives 0, 256 has low byte 0, 257 has low byte 1 with the second index 3
    // ignored, and 5 stays 5.
    EXPECT_EQ(textures, (std::vector<int>{0, 0, 1, 5}));
    EXPECT_EQ(model.primStates[2].zBias, 0.5f);
    EXPECT_EQ(model.primStates[2].vtxState, 1);
    EXPECT_EQ(model.primStates[2].alphaTestMode, 1);
    EXPECT_EQ(model.primStates[3].shader, 1);
}

TEST(ShapeWalk, OnlyNonEmptyTrilistsCountAndStateSwitchesApplyToTheFollowingOnes)
{
    ShapeFixture fixture;
    fixture.primStates.resize(3);
    FixtureSubObject& subObject = fixture.levels[0].subObjects[0];
    // A switch to state 2, then a four-index trilist read under state 2; an empty trilist that
    // does not count; switches to 1 then 0, the later one applying to the last trilist.
    subObject.primitives = {{-1, {}},         {2, {}}, {-1, {3, 0, 1, 2}}, {-1, {}},
                            {1, {}},          {0, {}}, {-1, {1, 2, 3}}};
    const ShapeData model = walk(fixture);
    const SubObject& read = model.levels[0].subObjects[0];
    // All seven primitives are counted, switches and empty trilists included, while only two
    // trilists are kept.
    EXPECT_EQ(read.primitiveCount, 7);
    ASSERT_EQ(read.trilistCount(), 2);
    const Trilist& first = read.trilists[0];
    EXPECT_EQ((std::vector<qint32>{first.indexCount, first.minIndex, first.maxIndex, first.primState}),
              (std::vector<qint32>{4, 0, 3, 2}));
    EXPECT_EQ(read.trilists[1].primState, 0);
    EXPECT_EQ(read.trilists[1].minIndex, 1);
    // Their indices one after another in the sub-object's array.
    EXPECT_EQ(read.indices, (std::vector<quint16>{3, 0, 1, 2, 1, 2, 3}));
    EXPECT_EQ(read.trilists[1].firstIndex, 4u);
    // 4 / 3 and 3 / 3, each rounded.
    EXPECT_EQ(model.levels[0].triangleCount(), 2);
}

TEST(ShapeWalk, VertexWithoutUVPointsTakesTheOrigin)
{
    ShapeFixture fixture;
    fixture.levels[0].subObjects[0].vertices[2].uvs.clear();
    const ShapeData shape = walk(fixture);
    const ModelVertex& v = shape.levels[0].subObjects[0].vertices[2];
    EXPECT_EQ(v.y, 1);
    EXPECT_EQ(v.u, 0);
    EXPECT_EQ(v.v, 0);
}

TEST(ShapeWalk, HierarchyHoldsOneParentPerMatrixAtMost)
{
    ShapeFixture fixture;
    fixture.matrixNames.push_back(QStringLiteral("WHEELS1"));
    fixture.levels[0].hierarchy = {-1, 0, 1, 2};
    // Three matrices allow three parents, so the fourth entry is dropped; a shorter hierarchy is
    // left as it is, not padded.
    EXPECT_EQ(walk(fixture).levels[0].hierarchy, (std::vector<qint32>{-1, 0, 1}));
    fixture.levels[0].hierarchy = {-1};
    EXPECT_EQ(walk(fixture).levels[0].hierarchy, (std::vector<qint32>{-1}));
}

TEST(ShapeWalk, TextureSlotsNameTheirImagesAndEachImageItsFirstSlot)
{
    ShapeFixture fixture;
    fixture.images = {QStringLiteral("a.ace"), QStringLiteral("unused.ace"), QStringLiteral("b.ace")};
    fixture.textures = {2, 0, 0x10002}; // the high 16 bits are no part of the image number
    const ShapeData model = walk(fixture);
    // 0x10002 keeps only its low 16 bits, 2, so slots 0 and 2 both name b.ace.
    EXPECT_EQ(model.slotImages, (std::vector<qint32>{2, 0, 2}));
    ASSERT_EQ(model.numTextures(), 3);
    EXPECT_EQ(model.textureTable[2].name, QStringLiteral("b.ace"));
    // Each image records the first slot naming it: b.ace is first named by slot 0, a.ace by slot
    // 1.
    EXPECT_EQ(model.textureTable[2].textureIndex, 0);
    EXPECT_EQ(model.textureTable[0].name, QStringLiteral("a.ace"));
    EXPECT_EQ(model.textureTable[0].textureIndex, 1);
    // An image no texture uses stays unnamed; nothing is described before textures are loaded.
    EXPECT_EQ(model.textureTable[1].name, QString());
    EXPECT_EQ(model.textureTable[2].description, QString());
}

// Indices the walk follows itself to build a vertex or a texture slot; those that only drawing
// follows are checked there (shape_references_test.cpp).
TEST(ShapeWalkErrors, IndicesTheWalkFollowsOutsideTheirArraysAreErrorsAtTheirByte)
{
    // Each case points one index just outside its array: point 4 of four points, normal -1, uv
    // point 9 of four, image 2 of two.
    const struct {
        const char* what;
        std::function<void(ShapeFixture&)> change;
    } cases[] = {
        {"point", [](ShapeFixture& f) { f.levels[0].subObjects[0].vertices[1].point = 4; }},
        {"normal", [](ShapeFixture& f) { f.levels[0].subObjects[0].vertices[1].normal = -1; }},
        {"uv point", [](ShapeFixture& f) { f.levels[0].subObjects[0].vertices[1].uvs = {9}; }},
        {"image", [](ShapeFixture& f) { f.textures = {0, 2}; }},
    };
    for (const auto& c : cases) {
        ShapeFixture fixture;
        c.change(fixture);
        ShapeError error;
        walk(fixture, &error);
        EXPECT_EQ(error.number, kSubscriptOutOfRange) << c.what;
        EXPECT_TRUE(error.info().startsWith(QStringLiteral("Error 9 - Subscript out of range: %1").arg(c.what)))
            << error.info().toStdString();
        // The data starts with a 16-byte header, so an error inside the shape token lies past byte
        // 16.
        EXPECT_GT(error.offset, 16) << c.what;
        EXPECT_TRUE(error.description.endsWith(QStringLiteral(" at byte %1").arg(error.offset))) << c.what;
    }
}

// The walk counts the levels before it reads the first: a failure inside one leaves the count, the
// levels before it, the part of it that was read, and empty levels after it.
TEST(ShapeWalkErrors, AFailureInsideALevelKeepsTheLevelCount)
{
    ShapeFixture fixture;
    fixture.levels = {FixtureLevel{100}, FixtureLevel{200}, FixtureLevel{300}};
    fixture.levels[1].subObjects.push_back(FixtureSubObject());
    // The failing vertex belongs to the second sub-object of the middle level.
    fixture.levels[1].subObjects[1].vertices[2].point = 99;
    ShapeError error;
    const ShapeData model = walk(fixture, &error);
    EXPECT_EQ(error.number, kSubscriptOutOfRange);
    ASSERT_EQ(model.numLODs(), 3);
    EXPECT_EQ(model.levels[0].subObjects.at(0).trilistCount(), 1);
    EXPECT_EQ(model.levels[1].selection, 200);
    ASSERT_EQ(model.levels[1].subObjectCount(), 2);
    EXPECT_EQ(model.levels[1].subObjects[0].trilistCount(), 1);
    // The failing sub-object keeps none of its vertices, not even the two read before the bad one.
    EXPECT_EQ(model.levels[1].subObjects[1].vertexCount(), 0);
    // The last level was counted but never read, so it holds default values; the animations after
    // the levels were never reached.
    EXPECT_EQ(model.levels[2].selection, 0);
    EXPECT_EQ(model.levels[2].subObjectCount(), 0);
    EXPECT_EQ(model.frameCount, 0);
}

TEST(ShapeWalkErrors, EveryCutOfTheDataEndsInAnErrorAndKeepsWhatWasRead)
{
    const QByteArray data = buildShapeData(ShapeFixture());
    int errors = 0;
    // Cuts the data at every length short of the whole, from empty up to one byte short.
    for (qsizetype length = 0; length < data.size(); ++length) {
        ShapeData model;
        const ShapeError error = parseBinaryShape(data.left(length), model);
        errors += !error.ok();
        if (length > data.size() / 2) // past the points
            EXPECT_EQ(model.numPoints(), 4) << length;
    }
    // The last token can lose its tail unread: only the animation keys' spare bytes.
    EXPECT_GE(errors, data.size() - 16);
}

TEST(ShapeWalkErrors, TokensReachingPastTheirContainerAreErrors)
{
    // Levels whose lengths claim less than their contents would overlap and be read again and again.
    QByteArray data = buildShapeData(ShapeFixture());
    const QByteArray selection = token(35, f32(100));
    // Each unlabelled token starts with a 9-byte head (id, length, one-byte label length). The
    // selection token is the first content of the level header token, which is the first content
    // of the level token, so two heads back is the level token's id.
    const qsizetype levelAt = data.indexOf(selection) - 9 - 9;
    ASSERT_EQ(data.mid(levelAt, 4), le32(37));
    // A length of 20 is less than the level header token inside it, which the fixture writes as 43
    // bytes.
    data.replace(levelAt + 4, 4, le32(20));
    ShapeData model;
    const ShapeError error = parseBinaryShape(data, model);
    EXPECT_EQ(error.number, kSubscriptOutOfRange);
    // The report names the token the walk was reading and where it starts.
    EXPECT_EQ(error.description, QStringLiteral("Subscript out of range: the distance_level_header token at byte %1 "
                                                "reaches past the token that holds it")
                                     .arg(levelAt + 9));
    // The offset names the level header token, the first token found to overrun, not the level
    // whose length was changed.
    EXPECT_EQ(error.offset, levelAt + 9);
}

TEST(ShapeWalkErrors, CountsBeyondTheDataAllocateNothing)
{
    ShapeFixture fixture;
    QByteArray data = buildShapeData(fixture);
    // The points count follows the points token header; claim two billion points.
    const qsizetype pointsAt = data.indexOf(token(2, f32(0) + f32(0) + f32(0)));
    ASSERT_GT(pointsAt, 4);
    data.replace(pointsAt - 4, 4, le32(2000000000));
    ShapeData model;
    const ShapeError error = parseBinaryShape(data, model);
    EXPECT_EQ(error.number, kSubscriptOutOfRange);
    EXPECT_EQ(error.offset, pointsAt - 4);
    // An untouched capacity shows the count was refused before any space was reserved.
    EXPECT_EQ(model.points.capacity(), 0u);
}

} // namespace
