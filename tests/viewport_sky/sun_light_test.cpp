#include <cmath>
#include <gtest/gtest.h>

#include "viewport/sky/sky_geometry.h"
#include "viewport/sky/sun_light.h"

using namespace orbicam;

TEST(SunLight, ColourAndDirectionThroughTheDay)
{
    const struct {
        int time;
        float r, g, b, x, y, z;
        std::uint32_t sky;
        bool night;
    } cases[] = {
        {360, 0.9f, 0.5f, 0.05f, -1.0f, 0.0f, 0.0f, 0xFFE6800D, false},
        {390, 0.95f, 0.75f, 0.525f, -0.9914f, -0.0839f, 0.1000f, 0xFFF2BF86, false},
        {720, 1.0f, 1.0f, 1.0f, 0.0f, -0.6428f, 0.7660f, 0xFFFFFFFF, false},
        {1080, 0.9f, 0.5f, 0.05f, 1.0f, 0.0f, 0.0f, 0xFFE6800D, false},
        {1081, 0.0f, 0.0f, 0.2f, 0.0f, -1.0f, 0.0f, 0xFF000033, true},
        {359, 0.0f, 0.0f, 0.2f, 0.0f, -1.0f, 0.0f, 0xFF000033, true},
        {1200, 0.0f, 0.0f, 0.2f, 0.0f, -1.0f, 0.0f, 0xFF000033, true},
    };
    for (const auto& c : cases) {
        const SunLight l = sunLightAt(c.time, 50);
        EXPECT_EQ(l.night, c.night) << c.time;
        EXPECT_NEAR(l.r, c.r, 1e-4) << c.time;
        EXPECT_NEAR(l.g, c.g, 1e-4) << c.time;
        EXPECT_NEAR(l.b, c.b, 1e-4) << c.time;
        EXPECT_NEAR(l.direction.x, c.x, 1e-4) << c.time;
        EXPECT_NEAR(l.direction.y, c.y, 1e-4) << c.time;
        EXPECT_NEAR(l.direction.z, c.z, 1e-4) << c.time;
        EXPECT_EQ(l.skyColour, c.sky) << std::hex << l.skyColour << " at " << std::dec << c.time;
    }
}

TEST(SunLight, SpriteOnlyStrictlyBetweenSunriseAndSunsetAndInsideTheViewport)
{
    EXPECT_FALSE(isSunAboveHorizon(360));
    EXPECT_TRUE(isSunAboveHorizon(361));
    EXPECT_TRUE(isSunAboveHorizon(1079));
    EXPECT_FALSE(isSunAboveHorizon(1080));
    const float s = 100.0f;
    EXPECT_FALSE(sunSpriteOverlaps(-s, 10, s, 320, 300));
    EXPECT_TRUE(sunSpriteOverlaps(-s + 1, 10, s, 320, 300));
    EXPECT_FALSE(sunSpriteOverlaps(320, 10, s, 320, 300));
    EXPECT_TRUE(sunSpriteOverlaps(319, 10, s, 320, 300));
    EXPECT_FALSE(sunSpriteOverlaps(10, -s, s, 320, 300));
    EXPECT_FALSE(sunSpriteOverlaps(10, 300, s, 320, 300));
    EXPECT_TRUE(sunSpriteOverlaps(10, 299, s, 320, 300));
}

TEST(SunLight, ScreenPointMarksWhereTheLightComesFrom)
{
    // An identity view and projection: x and y of -3000 · dir land far outside unless scaled, so
    // scale the projection down to keep the point on screen.
    RowMatrix m = {{1 / 6000.0f, 0, 0, 0}, {0, 1 / 6000.0f, 0, 0}, {0, 0, 1 / 6000.0f, 0}, {0, 0, 0, 1}};
    // Light travelling toward +x and -y comes from the left and above.
    const ScreenPoint p = sunScreenPoint({0.6f, -0.8f, 0.0f}, m, 200, 100);
    EXPECT_NEAR(p.x, (1 - 0.3f) * 100, 1e-3);
    EXPECT_NEAR(p.y, (1 - 0.4f) * 50, 1e-3);
}

TEST(SkyGeometry, TwoRingsProjectedFromAbove)
{
    const SkyVertices v = buildSkyVertices();
    for (int i = 0; i <= 12; ++i) {
        const SkyVertex& inner = v[2 * i];
        const SkyVertex& outer = v[2 * i + 1];
        EXPECT_NEAR(std::hypot(inner.x, inner.z), 700.0f, 1e-3);
        EXPECT_NEAR(std::hypot(outer.x, outer.z), 1400.0f, 1e-3);
        EXPECT_EQ(inner.y, 300.0f);
        EXPECT_EQ(outer.y, -50.0f);
        for (const SkyVertex* p : {&inner, &outer}) {
            EXPECT_NEAR(p->u, 0.5f + p->x / 2800.0f, 1e-6);
            EXPECT_NEAR(p->v, 0.5f + p->z / 2800.0f, 1e-6);
            EXPECT_EQ(p->diffuse, kWhite);
        }
    }
    // The angle runs clockwise seen from above: the second point lies at -30 degrees.
    EXPECT_NEAR(v[2].x, 700.0f * std::sin(-M_PI / 6), 1e-3);
    EXPECT_NEAR(v[2].z, 700.0f * std::cos(-M_PI / 6), 1e-3);
    EXPECT_NEAR(v[24].x, v[0].x, 1e-3);
    EXPECT_NEAR(v[25].z, v[1].z, 1e-3);
    const SkyIndices idx = buildSkyIndices();
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(idx[i], 2 * i);
}

TEST(SkyGeometry, SunQuadCorners)
{
    const SunVertices q = buildSunQuad(10, 20, 100, 0xFF112233);
    const float expected[4][4] = {{10, 120, 0, 0}, {10, 20, 1, 0}, {110, 120, 0, 1}, {110, 20, 1, 1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(q[i].x, expected[i][0]);
        EXPECT_EQ(q[i].y, expected[i][1]);
        EXPECT_EQ(q[i].u, expected[i][2]);
        EXPECT_EQ(q[i].v, expected[i][3]);
        EXPECT_EQ(q[i].z, 1.0f);
        EXPECT_EQ(q[i].rhw, 1.0f);
        EXPECT_EQ(q[i].diffuse, 0xFF112233u);
    }
}
