// The Direct3D-to-GL value mapping, as tables, without a GL context.

#include "platform/d3d/d3dx8_math.h"
#include "platform/d3d/gl_mapping.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace d3d;

TEST(GlMapping, EnumeratedValues)
{
    struct Case {
        GLenum got, expected;
    };
    const Case cases[] = {
        {gl::BlendFactor(D3DBLEND_SRCALPHA), GL_SRC_ALPHA},
        {gl::BlendFactor(D3DBLEND_INVSRCALPHA), GL_ONE_MINUS_SRC_ALPHA},
        {gl::BlendFactor(D3DBLEND_ZERO), GL_ZERO},
        {gl::BlendFactor(D3DBLEND_DESTCOLOR), GL_DST_COLOR},
        {gl::CompareFunc(D3DCMP_NEVER), GL_NEVER},
        {gl::CompareFunc(D3DCMP_LESSEQUAL), GL_LEQUAL},
        {gl::CompareFunc(D3DCMP_GREATEREQUAL), GL_GEQUAL},
        {gl::CompareFunc(D3DCMP_ALWAYS), GL_ALWAYS},
        {gl::ShadeModel(D3DSHADE_FLAT), GL_FLAT},
        {gl::ShadeModel(D3DSHADE_GOURAUD), GL_SMOOTH},
        {gl::PrimitiveMode(D3DPT_TRIANGLELIST), GL_TRIANGLES},
        {gl::PrimitiveMode(D3DPT_TRIANGLESTRIP), GL_TRIANGLE_STRIP},
        {gl::PrimitiveMode(D3DPT_TRIANGLEFAN), GL_TRIANGLE_FAN},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].got, cases[i].expected) << i;
}

// The back buffer's rows are mirrored (picture row 0 first), so the kept GL winding is the
// opposite of the one Direct3D culls as seen on the screen.
TEST(GlMapping, CullModes)
{
    EXPECT_FALSE(gl::CullFor(D3DCULL_NONE).enabled);
    EXPECT_TRUE(gl::CullFor(D3DCULL_CCW).enabled);
    EXPECT_EQ(gl::CullFor(D3DCULL_CCW).frontFace, GLenum(GL_CCW));
    EXPECT_EQ(gl::CullFor(D3DCULL_CW).frontFace, GLenum(GL_CW));
}

TEST(GlMapping, TextureFormatsKeepTheirPrecisionAndDxt1NeedsS3tc)
{
    EXPECT_EQ(gl::TextureFormatOf(D3DFMT_A4R4G4B4).internalFormat, GL_RGBA4);
    EXPECT_EQ(gl::TextureFormatOf(D3DFMT_A4R4G4B4).type, GLenum(GL_UNSIGNED_SHORT_4_4_4_4_REV));
    EXPECT_EQ(gl::TextureFormatOf(D3DFMT_A1R5G5B5).internalFormat, GL_RGB5_A1);
    EXPECT_EQ(gl::TextureFormatOf(D3DFMT_A1R5G5B5).type, GLenum(GL_UNSIGNED_SHORT_1_5_5_5_REV));
    EXPECT_EQ(gl::TextureFormatOf(D3DFMT_R5G6B5).type, GLenum(GL_UNSIGNED_SHORT_5_6_5));
    EXPECT_EQ(gl::TextureFormatOf(D3DFMT_A8R8G8B8).format, GLenum(GL_BGRA));
    EXPECT_TRUE(gl::TextureFormatOf(D3DFMT_DXT1).compressed);
    EXPECT_EQ(gl::TextureFormatOf(D3DFMT_DXT1).internalFormat, GL_COMPRESSED_RGBA_S3TC_DXT1_EXT);
    EXPECT_FALSE(gl::TextureFormatOf(D3DFMT_D16).supported);
    // What the backend offers is exactly what it maps; DXT1 only with S3TC.
    for (D3DFORMAT format : gl::TextureFormats(true))
        EXPECT_TRUE(gl::TextureFormatOf(format).supported) << format;
    EXPECT_EQ(gl::TextureFormats(false).size(), 6u);
    EXPECT_EQ(gl::TextureFormats(true).size(), 7u);
    const std::vector<D3DFORMAT> plain = gl::TextureFormats(false);
    EXPECT_EQ(std::count(plain.begin(), plain.end(), D3DFMT_DXT1), 0);
}

TEST(GlMapping, FiltersAndStageOperations)
{
    gl::Filters f = gl::FiltersFor(D3DTEXF_LINEAR, D3DTEXF_LINEAR, D3DTEXF_LINEAR, 1, 6);
    EXPECT_EQ(f.minFilter, GL_LINEAR_MIPMAP_LINEAR);
    EXPECT_EQ(f.magFilter, GL_LINEAR);
    EXPECT_EQ(f.anisotropy, 1.0f);
    f = gl::FiltersFor(D3DTEXF_ANISOTROPIC, D3DTEXF_ANISOTROPIC, D3DTEXF_LINEAR, 8, 6);
    EXPECT_EQ(f.minFilter, GL_LINEAR_MIPMAP_LINEAR);
    EXPECT_EQ(f.anisotropy, 8.0f);
    // Without levels to choose from there is no mip filtering.
    EXPECT_EQ(gl::FiltersFor(D3DTEXF_LINEAR, D3DTEXF_POINT, D3DTEXF_LINEAR, 1, 1).minFilter, GL_LINEAR);
    EXPECT_EQ(gl::FiltersFor(D3DTEXF_POINT, D3DTEXF_POINT, D3DTEXF_NONE, 1, 6).magFilter, GL_NEAREST);

    gl::Combine c = gl::CombineFor(D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_MODULATE, D3DTA_TEXTURE,
                                   D3DTA_CURRENT);
    EXPECT_EQ(c.rgbMode, GL_MODULATE);
    EXPECT_EQ(c.rgbSource0, GL_TEXTURE);
    EXPECT_EQ(c.rgbSource1, GL_PRIMARY_COLOR);
    EXPECT_EQ(c.alphaSource1, GL_PRIMARY_COLOR); // stage 0's current colour is the diffuse one
    EXPECT_TRUE(c.textureUsed);
    c = gl::CombineFor(D3DTOP_SELECTARG2, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_SELECTARG2, D3DTA_TEXTURE, D3DTA_DIFFUSE);
    EXPECT_EQ(c.rgbMode, GL_REPLACE);
    EXPECT_EQ(c.rgbSource0, GL_PRIMARY_COLOR);
    EXPECT_FALSE(c.textureUsed);
    c = gl::CombineFor(D3DTOP_DISABLE, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE);
    EXPECT_FALSE(c.textureUsed); // a disabled colour operation disables the alpha one too
}

// GL's fog sees |eye z| after the shift; Direct3D's sees the depth the projection gives.
TEST(GlMapping, FogWorksOnTheDepthDirect3DUses)
{
    D3DXMATRIX ortho, perspective;
    D3DXMatrixOrthoLH(&ortho, 2, 2, 1, 11);
    D3DXMatrixPerspectiveFovLH(&perspective, D3DX_PI / 4, 1, 1, 1000);

    gl::Fog fog = gl::FogFor(true, D3DFOG_EXP, 0, 1, 0.05f, perspective);
    EXPECT_EQ(fog.mode, GL_EXP);
    EXPECT_FLOAT_EQ(fog.density, 0.05f); // eye distance: as it stands
    EXPECT_EQ(fog.eyeShift, 0.0f);

    for (const float z : {1.0f, 6.0f, 11.0f}) {
        const float depth = (z - 1) / 10;
        fog = gl::FogFor(true, D3DFOG_EXP2, 0, 1, 2.0f, ortho);
        EXPECT_NEAR(fog.density * std::fabs(z + fog.eyeShift), 2.0f * depth, 1e-5) << z;
        fog = gl::FogFor(true, D3DFOG_LINEAR, 0.2f, 0.8f, 0, ortho);
        EXPECT_EQ(fog.mode, GL_LINEAR);
        const float glFactor = (fog.end - std::fabs(z + fog.eyeShift)) / (fog.end - fog.start);
        EXPECT_NEAR(glFactor, (0.8f - depth) / 0.6f, 1e-5) << z;
    }
    EXPECT_FALSE(gl::FogFor(false, D3DFOG_EXP, 0, 1, 1, ortho).enabled);
    EXPECT_FALSE(gl::FogFor(true, D3DFOG_NONE, 0, 1, 1, ortho).enabled);
}

// Direct3D's top row (clip y = +1) lands on GL clip y = -1, the back buffer's row 0; depth 0..1
// becomes -1..1 unless glClipControl takes it as it is; the model-view shift is taken back off.
TEST(GlMapping, ProjectionFixUp)
{
    D3DXMATRIX ortho;
    D3DXMatrixOrthoLH(&ortho, 2, 2, 0, 10);
    float m[16];
    auto apply = [&](float x, float y, float z, float out[4]) {
        for (int r = 0; r < 4; ++r)
            out[r] = m[0 + r] * x + m[4 + r] * y + m[8 + r] * z + m[12 + r];
    };
    float p[4];
    gl::ProjectionForGl(ortho, 0, false, m);
    apply(0, 1, 10, p);
    EXPECT_FLOAT_EQ(p[1], -1.0f);
    EXPECT_FLOAT_EQ(p[2], 1.0f);
    apply(0, 0, 0, p);
    EXPECT_FLOAT_EQ(p[2], -1.0f);
    gl::ProjectionForGl(ortho, 0, true, m);
    apply(0, 0, 0, p);
    EXPECT_FLOAT_EQ(p[2], 0.0f);
    gl::ProjectionForGl(ortho, 3, true, m);
    apply(0, 0, 5 + 3, p); // eye z 5 after a shift of 3
    EXPECT_FLOAT_EQ(p[2], 0.5f);

    float light[4];
    gl::LightPosition(D3DVECTOR{1, -2, 3}, light);
    EXPECT_EQ(light[0], -1.0f);
    EXPECT_EQ(light[1], 2.0f);
    EXPECT_EQ(light[3], 0.0f);
    EXPECT_EQ(gl::Shininess(500), 128.0f);
}

} // namespace
