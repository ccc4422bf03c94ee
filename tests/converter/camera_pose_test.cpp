#include <gtest/gtest.h>

#include "app/converter/camera_pose.h"
#include "app/converter/shape_name.h"

using namespace converter;

TEST(CameraPose, HeadingsWithTheirElevationCorrection)
{
    struct Case {
        int r, e;
        float heading;
    } cases[] = {
        {0, 0, 315.0f},  {8, 0, 0.0f},     {16, 0, 45.0f},       {24, 0, 90.0f},   {40, 0, 180.0f},
        {56, 0, 270.0f}, {63, 0, 309.375f}, {0, 2, 311.0f},       {16, 2, 49.0f},   {1, 2, 318.625f},
        {32, 2, 131.0f}, {48, 2, 229.0f},  {63, -2, 311.375f},   {0, -1, 317.0f},  {16, -2, 41.0f},
        {32, -2, 139.0f}, {8, 2, 358.0f},  {8, -2, 2.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(ShapeHeading(int16_t(c.r), int16_t(c.e)), c.heading) << "r " << c.r << ", e " << c.e;
}

TEST(CameraPose, FiveElevationStepsAndTheirDistances)
{
    struct Case {
        int e, elevation;
        float distanceFor38;
    } cases[] = {{-2, 18, 43.355f}, {-1, 24, 40.678f}, {0, 30, 38.0f}, {1, 36, 36.023f}, {2, 42, 34.047f}};
    for (const Case& c : cases) {
        EXPECT_EQ(CameraElevation(int16_t(c.e)), c.elevation);
        EXPECT_NEAR(CorrectedDistance(38, int16_t(c.e)), c.distanceFor38, 0.001) << "e " << c.e;
    }
    EXPECT_EQ(CorrectedDistance(38, 0), 38.0f);
    EXPECT_NEAR(CorrectedDistance(1, 1), 0.9480f, 0.0001);
    EXPECT_NEAR(CorrectedDistance(1, 2), 0.8960f, 0.0001);
}

TEST(CameraPose, EyeRaisedByTheElevationAboveTheLiftedTarget)
{
    const CameraPlacement start = PlaceCamera(0, 38, 0, 30);
    EXPECT_FLOAT_EQ(start.eyeX, 38);
    EXPECT_NEAR(start.eyeY, 21.939, 0.001);
    EXPECT_EQ(start.eyeZ, 0);
    EXPECT_EQ(start.atX, 0);
    EXPECT_EQ(start.atY, 0);
    EXPECT_EQ(start.atZ, 0);

    const CameraPlacement lowered = PlaceCamera(0, 38, -5, 30);
    EXPECT_FLOAT_EQ(lowered.atY, -5);
    EXPECT_NEAR(lowered.eyeY, 21.939 - 5, 0.001);

    const CameraPlacement turned = PlaceCamera(90, 50, 0, 30);
    EXPECT_NEAR(turned.eyeX, 0, 1e-5);
    EXPECT_NEAR(turned.eyeZ, 50, 1e-5);
}

TEST(CameraPose, SceneHelpers)
{
    EXPECT_FLOAT_EQ(DegreesToRadians(180), 3.14159265f);
    EXPECT_FLOAT_EQ(Distance2D(1, 2, 4, 6), 5);
}

TEST(ShapeName, CutBeforeTheLastDotSInAnyCase)
{
    struct Case {
        const char* title;
        const char* name;
    } cases[] = {
        {"Loco.S", "Loco"},  {"Class66.s", "Class66"}, {"a.s.s", "a.s"},   {"Loco", "Loco"},
        {"Loco.sd", "Loco"}, {"wagon.txt", "wagon.txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShapeNameOf(QString::fromLatin1(c.title)), QString::fromLatin1(c.name)) << c.title;
}

TEST(ShapeName, ANameAlwaysMakesAVisibleFolderOfItsOwn)
{
    struct Case {
        const char* title;
        const char* name;
    } cases[] = {
        {".s", "s"}, {"..s", "s"}, {".hidden.s", "hidden"}, {"...", "shape"}, {"..", "shape"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShapeNameOf(QString::fromLatin1(c.title)), QString::fromLatin1(c.name)) << c.title;
}
