// Materials from the light-material presets, colour operations from shader flags, and the states of
// a sub-object's flags.
#include <gtest/gtest.h>

#include "viewport/model/model_material.h"
#include "viewport/shape/shape_data.h"

namespace orbicam {
namespace {

using d3d::D3DCOLORVALUE;

bool same(const D3DCOLORVALUE& a, const D3DCOLORVALUE& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

TEST(LightMaterial, PresetsChangeTheirFieldsOfTheDefaultRow)
{
    const D3DCOLORVALUE white{1, 1, 1, 1}, black{0, 0, 0, 1}, grey{0.5f, 0.5f, 0.5f, 1}, twice{2, 2, 2, 1};
    struct Case {
        qint32 preset;
        D3DCOLORVALUE diffuse, ambient, specular, emissive;
        float power;
    } cases[] = {
        {0, white, white, black, black, 1},     {-5, white, white, black, black, 1},
        {-10, white, white, black, black, 1},   {-12, grey, black, black, black, 1},
        {-11, white, white, black, white, 1},   {-9, black, twice, black, black, 1},
        {-8, white, white, black, twice, 1},    {-7, white, white, white, black, 25},
        {-6, white, white, white, black, 64},
    };
    for (const Case& c : cases) {
        const d3d::D3DMATERIAL8 m = lightMaterial(c.preset);
        EXPECT_TRUE(same(m.Diffuse, c.diffuse)) << c.preset;
        EXPECT_TRUE(same(m.Ambient, c.ambient)) << c.preset;
        EXPECT_TRUE(same(m.Specular, c.specular)) << c.preset;
        EXPECT_TRUE(same(m.Emissive, c.emissive)) << c.preset;
        EXPECT_EQ(m.Power, c.power) << c.preset;
    }
}

TEST(ColourOp, FollowsTheTextureAndDiffuseBits)
{
    struct Case {
        quint32 flags;
        d3d::DWORD op;
    } cases[] = {
        {ShaderTex | ShaderDiff, d3d::D3DTOP_MODULATE},
        {ShaderTex, d3d::D3DTOP_SELECTARG1},
        {ShaderDiff, d3d::D3DTOP_SELECTARG2},
        {0, d3d::D3DTOP_MODULATE},
        {ShaderBlendA | ShaderTex, d3d::D3DTOP_SELECTARG1},
        {ShaderBlendA, d3d::D3DTOP_MODULATE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(colourOp(c.flags), c.op) << c.flags;
}

TEST(SubObjectStates, AlphaTestAndSpecularFromTheFlags)
{
    struct Case {
        qint32 flags;
        d3d::DWORD alphaTest, alphaRef, specular;
    } cases[] = {
        {0, 0, 160, 1},
        {0x100, 1, 10, 1},
        {0x400, 0, 160, 0},
        {0x500, 1, 10, 0},
        {0x200 | 0x80, 0, 160, 1},
    };
    for (const Case& c : cases) {
        const SubObjectStates s = subObjectStates(c.flags);
        EXPECT_EQ(s.alphaTest, c.alphaTest) << c.flags;
        EXPECT_EQ(s.alphaRef, c.alphaRef) << c.flags;
        EXPECT_EQ(s.specular, c.specular) << c.flags;
    }
}

} // namespace
} // namespace orbicam
