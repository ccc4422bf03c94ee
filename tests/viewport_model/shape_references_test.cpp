// References that only drawing follows (hierarchy parents, the states a trilist names, its vertex
// indices): a shape whose references are out of range where nothing reads them, or in one trilist,
// loads whole and draws everything else.

#include <gtest/gtest.h>

#include <functional>

#include "support/d3d/recording_log.h"
#include "viewport/model/model_levels.h"
#include "viewport/model/model_render.h"
#include "viewport/shape/shape_binary.h"
#include "viewport_files/shape_fixture.h"
#include "viewport_model/model_test_device.h"

using namespace orbicam;
using namespace viewport_files;

namespace {

// Two levels of a sub-object with two trilists: two triangles with primitive state 0 (node 0), then
// one triangle with primitive state 1 (node 1).
ShapeFixture twoTrilists()
{
    ShapeFixture fixture;
    FixturePrimState second;
    second.vtxState = 1;
    fixture.primStates = {FixturePrimState(), second};
    FixtureSubObject subObject;
    subObject.primitives = {{0, {}}, {-1, {0, 1, 2, 2, 1, 3}}, {1, {}}, {-1, {3, 2, 1}}};
    fixture.levels = {FixtureLevel{100, {-1, 0}, {subObject}}, FixtureLevel{400, {-1, 0}, {subObject}}};
    return fixture;
}

// Loads the fixture as a model does and draws every level; gives the triangle counts drawn, level by
// level, in the order drawn.
std::vector<std::vector<int>> loadAndDraw(const ShapeFixture& fixture, ShapeData& shape)
{
    std::vector<std::vector<int>> drawn;
    const ShapeError parsed = parseBinaryShape(buildShapeData(fixture), shape);
    EXPECT_TRUE(parsed.ok()) << parsed.info().toStdString();
    std::shared_ptr<d3d::RecordingLog> log;
    const d3d::Direct3DDevice8Ptr device = test::recordingDevice(&log);
    DeviceShape onDevice = test::upload(device, shape);
    d3d::D3DXMATRIX world;
    d3d::D3DXMatrixIdentity(&world);
    for (qint32 lod = 1; lod <= shape.numLODs(); ++lod) {
        log->clear();
        device->BeginScene();
        drawLevel(*device, shape, onDevice, world, lod, 0.5f);
        device->EndScene();
        std::vector<int> triangles;
        for (const QString& line : log->matching(QStringLiteral("DrawIndexed")))
            triangles.push_back(line.section(QLatin1Char(' '), 5, 5).toInt());
        drawn.push_back(triangles);
    }
    releaseStateBlocks(device.get(), onDevice);
    return drawn;
}

TEST(ShapeReferences, OutOfRangeWhereNothingReadsThemOrInOneTrilistOnly)
{
    using Change = std::function<void(ShapeFixture&)>;
    const auto secondTrilist = [](ShapeFixture& f) -> FixturePrimitive& {
        return f.levels[0].subObjects[0].primitives[3];
    };
    // Triangle counts drawn, level by level. The states are the whole shape's; the hierarchy and the
    // primitives changed are those of the first level.
    const std::vector<int> both{2, 1};
    const std::vector<int> firstOnly{2};
    const std::vector<std::vector<int>> all{both, both};
    const std::vector<std::vector<int>> level1Short{firstOnly, both};
    const std::vector<std::vector<int>> everyLevelShort{firstOnly, firstOnly};
    const struct {
        const char* what;
        Change change;
        std::vector<std::vector<int>> drawn;
        bool measured = true;
    } cases[] = {
        {"sound", [](ShapeFixture&) {}, all},
        {"a root whose parent is -2", [](ShapeFixture& f) { f.levels[0].hierarchy = {-2, 0}; }, all},
        {"a parent beyond the matrices", [](ShapeFixture& f) { f.levels[0].hierarchy = {-1, 2}; }, all},
        {"parents in a loop", // the walk up ends; where it leaves the node is no matter
         [](ShapeFixture& f) {
             f.matrixNames.push_back(QStringLiteral("WHEELS1"));
             f.levels[0].hierarchy = {-1, 2, 1};
         },
         all, false},
        {"an unused vertex state naming matrix 99", [](ShapeFixture& f) { f.vtxStates.push_back({99, 0}); }, all},
        {"an unused primitive state naming vertex state 9 and shader 9",
         [](ShapeFixture& f) { f.primStates.push_back({9, {0}, 0, 9, 0}); },
         all},
        {"a trilist whose vertex state names matrix 99", [](ShapeFixture& f) { f.vtxStates[1].first = 99; }, everyLevelShort},
        {"a trilist whose primitive state names vertex state 9", [](ShapeFixture& f) { f.primStates[1].vtxState = 9; },
         everyLevelShort},
        {"a trilist whose primitive state names shader -1", [](ShapeFixture& f) { f.primStates[1].shader = -1; },
         everyLevelShort},
        {"a trilist after a switch to primitive state 5",
         [](ShapeFixture& f) { f.levels[0].subObjects[0].primitives[2].primStateIdx = 5; },
         level1Short},
        {"a vertex index beyond the vertices", [&](ShapeFixture& f) { secondTrilist(f).indices = {3, 2, 4}; },
         level1Short},
        {"a negative vertex index", [&](ShapeFixture& f) { secondTrilist(f).indices = {3, -1, 1}; }, level1Short},
        // 65538 kept in 16 bits would name vertex 2.
        {"a vertex index beyond 16 bits", [&](ShapeFixture& f) { secondTrilist(f).indices = {3, 65538, 1}; },
         level1Short},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ShapeFixture fixture = twoTrilists();
        c.change(fixture);
        ShapeData shape;
        const std::vector<std::vector<int>> drawn = loadAndDraw(fixture, shape);
        // Every level is read, with every trilist counted; only the faulty one is left undrawn.
        ASSERT_EQ(shape.numLODs(), 2);
        EXPECT_EQ(lodPrims(shape, 1), 2);
        EXPECT_EQ(lodPolys(shape, 1), 3);
        EXPECT_EQ(drawn, c.drawn);
        // What is not drawn is not measured: the first trilist's node 0 sits at the origin.
        const BoundingBox box = boundingBox(shape, 0);
        EXPECT_EQ(box.minX, 0);
        if (c.measured)
            EXPECT_EQ(box.maxX, c.drawn[0] == both ? 2 : 1);
    }
}

} // namespace
