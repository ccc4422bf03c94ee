// Level figures and the bounding box over a small shape built in code.
#include <gtest/gtest.h>

#include "viewport/model/model_levels.h"

namespace orbicam {
namespace {

// Two levels; level 0 has one sub-object with a trilist on node 1 (moved by +10 in x, under node 0,
// which moves everything by +1000 in y but applies only to its own vertices) and a trilist on node 0.
ShapeData twoLevelShape()
{
    ShapeData shape;
    ShapeMatrix moveX;
    moveX.m[3][0] = 10;
    ShapeMatrix moveY;
    moveY.m[3][1] = 1000;
    shape.matrices = {moveY, moveX};
    shape.shaderFlags = {ShaderTex};
    shape.vtxStates = {{0, 0}, {1, 0}};
    shape.primStates = {{0, 0, 0, 1, 0}, {0, 0, 0, 0, 0}};

    SubObject near;
    near.vertices = {{-1, -2, -3}, {1, 2, 3}, {5, 5, 5}, {0, 0, 0}};
    const qint32 onNode1[] = {0, 1, 3};
    const qint32 onNode0[] = {3, 3, 3};
    near.appendTrilist(0, onNode1, 3);
    near.appendTrilist(1, onNode0, 3);
    DistanceLevel level0{200.0f, {-1, 0}, {near, SubObject()}};
    DistanceLevel level1{500.0f, {-1, 0}, {SubObject()}};
    shape.levels = {level0, level1};
    return shape;
}

TEST(LevelFigures, CountFromOneAndAreZeroOutside)
{
    const ShapeData shape = twoLevelShape();
    struct Case {
        qint32 lod;
        float range;
        qint32 polys;
        qint32 prims;
    } cases[] = {{0, 0, 0, 0}, {1, 200, 2, 2}, {2, 500, 0, 0}, {3, 0, 0, 0}, {-1, 0, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(lodRange(shape, c.lod), c.range) << c.lod;
        EXPECT_EQ(lodPolys(shape, c.lod), c.polys) << c.lod;
        EXPECT_EQ(lodPrims(shape, c.lod), c.prims) << c.lod;
    }
}

TEST(BoundingBox, MeasuresLevelZeroThroughItsNodeMatrices)
{
    const BoundingBox box = boundingBox(twoLevelShape(), 0);
    // Trilist on node 1: x moved by 10, node 0's y move not applied; trilist on node 0: (0, 1000, 0).
    EXPECT_FLOAT_EQ(box.minX, 0);
    EXPECT_FLOAT_EQ(box.maxX, 11);
    EXPECT_FLOAT_EQ(box.minY, -2);
    EXPECT_FLOAT_EQ(box.maxY, 1000);
    EXPECT_FLOAT_EQ(box.minZ, -3);
    EXPECT_FLOAT_EQ(box.maxZ, 3);
}

TEST(BoundingBox, OutsideTheLevelsKeepsItsStartValues)
{
    const ShapeData shape = twoLevelShape();
    for (qint32 lod : {-1, 2, 99}) {
        const BoundingBox box = boundingBox(shape, lod);
        EXPECT_EQ(box.minX, 9999);
        EXPECT_EQ(box.maxZ, -9999);
    }
    // A level without trilists measures nothing either.
    EXPECT_EQ(boundingBox(shape, 1).minY, 9999);
}

} // namespace
} // namespace orbicam
