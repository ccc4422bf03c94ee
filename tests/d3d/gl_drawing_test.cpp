// Drawing with real OpenGL, checked by reading the back buffer's pixels.

#include "gl_device_fixture.h"

#include "platform/d3d/pixel_formats.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace d3dtest {
namespace {

TEST_F(GlDeviceTest, ClearFillsTheViewportWithTheColour)
{
    clear(0xFF0000FF);
    EXPECT_EQ(rgbAt(frame(), 10, 10), 0x0000FFu);

    // A viewport limits the clear to itself.
    D3DVIEWPORT8 viewport;
    viewport.X = 8;
    viewport.Y = 4;
    viewport.Width = 16;
    viewport.Height = 8;
    ASSERT_EQ(device->SetViewport(&viewport), D3D_OK);
    clear(0xFFFF0000);
    const QImage image = frame();
    EXPECT_EQ(rgbAt(image, 8, 4), 0xFF0000u);
    EXPECT_EQ(rgbAt(image, 23, 11), 0xFF0000u);
    EXPECT_EQ(rgbAt(image, 7, 4), 0x0000FFu);
    EXPECT_EQ(rgbAt(image, 8, 12), 0x0000FFu);
}

TEST_F(GlDeviceTest, ClockwiseTrianglesAreDrawnAndCounterClockwiseOnesCulledTopRowFirst)
{
    plainState();
    clear(0xFF000000);
    // Left: clockwise on the screen (top-left, top-right, bottom-left). Right: the same corners
    // counter-clockwise.
    const ColourVertex triangles[] = {
        {-0.9f, 0.9f, 0.5f, 0xFFFF0000}, {-0.1f, 0.9f, 0.5f, 0xFFFF0000}, {-0.9f, 0.1f, 0.5f, 0xFFFF0000},
        {0.1f, 0.9f, 0.5f, 0xFF00FF00},  {0.1f, 0.1f, 0.5f, 0xFF00FF00},  {0.9f, 0.9f, 0.5f, 0xFF00FF00},
    };
    draw(D3DPT_TRIANGLELIST, kColourFvf, triangles, 2);
    const QImage image = frame();
    EXPECT_EQ(rgbAt(image, 6, 6), 0xFF0000u);  // near the top-left corner: y up in clip space is the top row
    EXPECT_EQ(rgbAt(image, 6, 57), 0x000000u);
    EXPECT_EQ(rgbAt(image, 38, 6), 0x000000u); // culled

    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    draw(D3DPT_TRIANGLELIST, kColourFvf, triangles, 2);
    EXPECT_EQ(rgbAt(frame(), 38, 6), 0x00FF00u);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CW);
    clear(0xFF000000);
    draw(D3DPT_TRIANGLELIST, kColourFvf, triangles, 2);
    EXPECT_EQ(rgbAt(frame(), 6, 6), 0x000000u);
    EXPECT_EQ(rgbAt(frame(), 38, 6), 0x00FF00u);
}

TEST_F(GlDeviceTest, OrthographicProjectionPutsAQuadOnTheExpectedRows)
{
    plainState();
    clear(0xFF000000);
    // 16 × 16 units on 64 × 64 pixels: 4 pixels a unit; y from 2 to 6 covers rows 8 to 23.
    D3DXMATRIX projection, view;
    D3DXMatrixOrthoLH(&projection, 16, 16, 1, 100);
    D3DXVECTOR3 eye(0, 0, -10), at(0, 0, 0), up(0, 1, 0);
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    device->SetTransform(D3DTS_PROJECTION, &projection);
    device->SetTransform(D3DTS_VIEW, &view);
    const ColourVertex quad[] = {
        {-8, 6, 0, 0xFFFFFFFF}, {8, 6, 0, 0xFFFFFFFF}, {-8, 2, 0, 0xFFFFFFFF}, {8, 2, 0, 0xFFFFFFFF},
    };
    draw(D3DPT_TRIANGLESTRIP, kColourFvf, quad, 2);
    const QImage image = frame();
    EXPECT_EQ(rgbAt(image, 32, 7), 0x000000u);
    EXPECT_EQ(rgbAt(image, 32, 8), 0xFFFFFFu);
    EXPECT_EQ(rgbAt(image, 32, 23), 0xFFFFFFu);
    EXPECT_EQ(rgbAt(image, 32, 24), 0x000000u);
}

TEST_F(GlDeviceTest, NearerSurfacesHideFartherOnesWhateverTheOrder)
{
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    clear(0xFF000000);
    const ColourVertex nearQuad[] = {
        {-1, 1, 0.2f, 0xFFFF0000}, {1, 1, 0.2f, 0xFFFF0000}, {-1, -1, 0.2f, 0xFFFF0000}, {1, -1, 0.2f, 0xFFFF0000},
    };
    const ColourVertex farQuad[] = {
        {-1, 1, 0.8f, 0xFF00FF00}, {1, 1, 0.8f, 0xFF00FF00}, {-1, -1, 0.8f, 0xFF00FF00}, {1, -1, 0.8f, 0xFF00FF00},
    };
    draw(D3DPT_TRIANGLESTRIP, kColourFvf, nearQuad, 2);
    draw(D3DPT_TRIANGLESTRIP, kColourFvf, farQuad, 2);
    EXPECT_EQ(rgbAt(frame(), 32, 32), 0xFF0000u);
}

// Exponential fog in the fog colour: a quad 5 units away keeps exp(-0.05 · 5) of its colour, one
// 60 units away exp(-0.05 · 60).
TEST_F(GlDeviceTest, ExponentialFogDarkensAFarQuadMoreThanANearOne)
{
    plainState();
    clear(0xFF000000);
    D3DXMATRIX projection;
    D3DXMatrixPerspectiveFovLH(&projection, D3DX_PI / 4, 1.0f, 1.0f, 1000.0f);
    device->SetTransform(D3DTS_PROJECTION, &projection);
    device->SetRenderState(D3DRS_FOGENABLE, TRUE);
    device->SetRenderState(D3DRS_FOGCOLOR, 0x000000);
    device->SetRenderState(D3DRS_FOGTABLEMODE, D3DFOG_EXP);
    device->SetRenderState(D3DRS_FOGDENSITY, FloatToDWORD(0.05f));
    auto quadAt = [&](float z, float side) {
        const float x0 = side < 0 ? -0.4f * z : 0.05f * z, x1 = side < 0 ? -0.05f * z : 0.4f * z;
        const ColourVertex quad[] = {
            {x0, 0.3f * z, z, 0xFFFFFFFF}, {x1, 0.3f * z, z, 0xFFFFFFFF},
            {x0, -0.3f * z, z, 0xFFFFFFFF}, {x1, -0.3f * z, z, 0xFFFFFFFF},
        };
        draw(D3DPT_TRIANGLESTRIP, kColourFvf, quad, 2);
    };
    quadAt(5, -1);
    quadAt(60, 1);
    const QImage image = frame();
    const int nearGrey = qRed(image.pixel(16, 32)), farGrey = qRed(image.pixel(48, 32));
    EXPECT_NEAR(nearGrey, 255 * std::exp(-0.25), 6);
    EXPECT_NEAR(farGrey, 255 * std::exp(-3.0), 6);

    // With an orthographic projection fog works on the 0..1 depth: near 1, far 11, z 6 is depth
    // 0.5, so density 2 keeps exp(-1).
    D3DXMatrixOrthoLH(&projection, 2, 2, 1, 11);
    device->SetTransform(D3DTS_PROJECTION, &projection);
    device->SetRenderState(D3DRS_FOGDENSITY, FloatToDWORD(2.0f));
    const ColourVertex quad[] = {
        {-1, 1, 6, 0xFFFFFFFF}, {1, 1, 6, 0xFFFFFFFF}, {-1, -1, 6, 0xFFFFFFFF}, {1, -1, 6, 0xFFFFFFFF},
    };
    draw(D3DPT_TRIANGLESTRIP, kColourFvf, quad, 2);
    EXPECT_NEAR(qRed(frame().pixel(32, 32)), 255 * std::exp(-1.0), 6);

    // Linear fog from depth 0.25 to 0.75 leaves half at depth 0.5.
    device->SetRenderState(D3DRS_FOGTABLEMODE, D3DFOG_LINEAR);
    device->SetRenderState(D3DRS_FOGSTART, FloatToDWORD(0.25f));
    device->SetRenderState(D3DRS_FOGEND, FloatToDWORD(0.75f));
    draw(D3DPT_TRIANGLESTRIP, kColourFvf, quad, 2);
    EXPECT_NEAR(qRed(frame().pixel(32, 32)), 128, 6);
}

TEST_F(GlDeviceTest, AlphaTestCutsAGradientAtTheReference)
{
    makeDevice(32, 8);
    plainState();
    clear(0xFF000000);
    // Alpha 0, 8, 16, … across 32 texels, one texel a pixel.
    Direct3DTexture8Ptr texture;
    ASSERT_EQ(device->CreateTexture(32, 1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
    D3DLOCKED_RECT locked;
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
    auto* texels = static_cast<std::uint32_t*>(locked.pBits);
    for (int x = 0; x < 32; ++x)
        texels[x] = (std::uint32_t(x * 8) << 24) | 0xFFFFFF;
    ASSERT_EQ(texture->UnlockRect(0), D3D_OK);
    device->SetTexture(0, texture);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    device->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
    device->SetRenderState(D3DRS_ALPHAREF, 16);
    device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
    const TexturedVertex quad[] = {{-1, 1, 0.5f, 0, 0}, {1, 1, 0.5f, 1, 0}, {-1, -1, 0.5f, 0, 1}, {1, -1, 0.5f, 1, 1}};
    draw(D3DPT_TRIANGLESTRIP, kTexturedFvf, quad, 2);
    const QImage image = frame();
    EXPECT_EQ(rgbAt(image, 0, 4), 0x000000u);
    EXPECT_EQ(rgbAt(image, 1, 4), 0x000000u);
    EXPECT_EQ(rgbAt(image, 2, 4), 0xFFFFFFu);
    EXPECT_EQ(rgbAt(image, 31, 4), 0xFFFFFFu);
}

// A 2 × 2 texture (red, green / blue, white) fills the back buffer with row 0 at the top, in every
// texture format; the 4- and 6-bit channels keep their own values.
TEST_F(GlDeviceTest, TexturesOfEveryFormatUploadWithRowZeroOnTop)
{
    struct Case {
        D3DFORMAT format;
        std::uint32_t texels[4];
        QRgb expected[4];
    };
    const Case cases[] = {
        {D3DFMT_A8R8G8B8, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF808080}, {0xFF0000, 0x00FF00, 0x0000FF, 0x808080}},
        {D3DFMT_X8R8G8B8, {0x00FF0000, 0x0000FF00, 0x000000FF, 0x00808080}, {0xFF0000, 0x00FF00, 0x0000FF, 0x808080}},
        {D3DFMT_R5G6B5, {0xF800, 0x07E0, 0x001F, 0x0400}, {0xFF0000, 0x00FF00, 0x0000FF, 0x008200}},
        {D3DFMT_A1R5G5B5, {0xFC00, 0x83E0, 0x801F, 0xC210}, {0xFF0000, 0x00FF00, 0x0000FF, 0x848484}},
        {D3DFMT_A4R4G4B4, {0xFF00, 0xF0F0, 0xF00F, 0xF880}, {0xFF0000, 0x00FF00, 0x0000FF, 0x888800}},
    };
    plainState();
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    const TexturedVertex quad[] = {{-1, 1, 0.5f, 0, 0}, {1, 1, 0.5f, 1, 0}, {-1, -1, 0.5f, 0, 1}, {1, -1, 0.5f, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        Direct3DTexture8Ptr texture;
        ASSERT_EQ(device->CreateTexture(2, 2, 1, 0, c.format, D3DPOOL_MANAGED, &texture), D3D_OK);
        D3DLOCKED_RECT locked;
        ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
        const UINT bpp = BytesPerPixel(c.format);
        for (int i = 0; i < 4; ++i) {
            auto* p = static_cast<std::uint8_t*>(locked.pBits) + (i / 2) * locked.Pitch + (i % 2) * bpp;
            std::memcpy(p, &c.texels[i], bpp);
        }
        ASSERT_EQ(texture->UnlockRect(0), D3D_OK);
        device->SetTexture(0, texture);
        clear(0xFF000000);
        draw(D3DPT_TRIANGLESTRIP, kTexturedFvf, quad, 2);
        const QImage image = frame();
        const int at[4][2] = {{16, 16}, {48, 16}, {16, 48}, {48, 48}};
        for (int i = 0; i < 4; ++i) {
            const QRgb got = rgbAt(image, at[i][0], at[i][1]);
            EXPECT_NEAR(qRed(got), qRed(c.expected[i]), 3) << i;
            EXPECT_NEAR(qGreen(got), qGreen(c.expected[i]), 3) << i;
            EXPECT_NEAR(qBlue(got), qBlue(c.expected[i]), 3) << i;
        }
    }
}

// Where the context has S3TC (Mesa does), DXT1 textures are offered and drawn from their blocks; an
// adapter that withholds the format refuses such textures.
TEST_F(GlDeviceTest, Dxt1TexturesDrawWhereGlHasS3tcAndAreRefusedWhereWithheld)
{
    ASSERT_EQ(direct3d->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, 0, D3DRTYPE_TEXTURE, D3DFMT_DXT1), D3D_OK);
    // One 4 × 4 block: colour 0 red, colour 1 blue; the left two columns red, the right two blue.
    const std::uint8_t block[8] = {0x00, 0xF8, 0x1F, 0x00, 0x50, 0x50, 0x50, 0x50};
    Direct3DTexture8Ptr texture;
    ASSERT_EQ(device->CreateTexture(4, 4, 1, 0, D3DFMT_DXT1, D3DPOOL_MANAGED, &texture), D3D_OK);
    D3DLOCKED_RECT locked;
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
    std::memcpy(locked.pBits, block, 8);
    ASSERT_EQ(texture->UnlockRect(0), D3D_OK);
    plainState();
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    device->SetTexture(0, texture);
    const TexturedVertex quad[] = {{-1, 1, 0.5f, 0, 0}, {1, 1, 0.5f, 1, 0}, {-1, -1, 0.5f, 0, 1}, {1, -1, 0.5f, 1, 1}};
    clear(0xFF000000);
    draw(D3DPT_TRIANGLESTRIP, kTexturedFvf, quad, 2);
    const QImage image = frame();
    EXPECT_EQ(rgbAt(image, 8, 40), 0xFF0000u);
    EXPECT_EQ(rgbAt(image, 56, 40), 0x0000FFu);

    // An adapter like this one but without S3TC compression.
    auto hooks = OpenGlHooks();
    std::vector<D3DFORMAT>& formats = hooks->features.textureFormats;
    formats.erase(std::remove(formats.begin(), formats.end(), D3DFMT_DXT1), formats.end());
    WindowedDeviceSpec spec;
    spec.hooks = hooks;
    WindowedDevice withheld(spec);
    ASSERT_EQ(withheld.result, D3D_OK);
    EXPECT_EQ(withheld.direct3d->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, 0, D3DRTYPE_TEXTURE, D3DFMT_DXT1),
              D3DERR_NOTAVAILABLE);
    EXPECT_EQ(withheld.device->CreateTexture(4, 4, 1, 0, D3DFMT_DXT1, D3DPOOL_MANAGED, &texture), D3DERR_INVALIDCALL);
    EXPECT_EQ(withheld.device->LastRefusal(), Refusal::TextureFormat);
}

// A texture level GL gives back as it was sent is held by GL alone once it was drawn with: the
// device lets its own copy go, and locking the level again (or saving it as a picture) reads it back
// as it was written. Formats whose unused bits GL would not keep stay in the device as well, and so
// does a level that is locked while the texture is drawn with. A level never written draws black.
TEST_F(GlDeviceTest, LevelsHeldByGlAloneReadBackAsTheyWereWritten)
{
    plainState();
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    const TexturedVertex quad[] = {{-1, 1, 0.5f, 0, 0}, {1, 1, 0.5f, 1, 0}, {-1, -1, 0.5f, 0, 1}, {1, -1, 0.5f, 1, 1}};
    const struct {
        D3DFORMAT format;
        bool heldByGlAlone;
    } cases[] = {{D3DFMT_A8R8G8B8, true}, {D3DFMT_A1R5G5B5, true}, {D3DFMT_A4R4G4B4, true}, {D3DFMT_DXT1, true},
                 {D3DFMT_X8R8G8B8, false}, {D3DFMT_R5G6B5, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        Direct3DTexture8Ptr texture;
        ASSERT_EQ(device->CreateTexture(8, 8, 3, 0, c.format, D3DPOOL_MANAGED, &texture), D3D_OK);
        const TextureData& data = *texture->data();
        // Levels 0 and 1 written; level 2 stays locked while the texture is drawn with.
        std::vector<std::vector<std::uint8_t>> written;
        D3DLOCKED_RECT locked;
        for (UINT level = 0; level < 2; ++level) {
            D3DSURFACE_DESC desc;
            ASSERT_EQ(texture->GetLevelDesc(level, &desc), D3D_OK);
            ASSERT_EQ(texture->LockRect(level, &locked, nullptr, 0), D3D_OK);
            std::vector<std::uint8_t> bytes(desc.Size);
            for (size_t i = 0; i < bytes.size(); ++i)
                bytes[i] = std::uint8_t(i * 37 + level * 11 + 1);
            std::copy(bytes.begin(), bytes.end(), static_cast<std::uint8_t*>(locked.pBits));
            written.push_back(bytes);
            ASSERT_EQ(texture->UnlockRect(level), D3D_OK);
        }
        ASSERT_EQ(texture->LockRect(2, &locked, nullptr, 0), D3D_OK);
        EXPECT_FALSE(data.levels[0].bytes.empty());
        device->SetTexture(0, texture);
        draw(D3DPT_TRIANGLESTRIP, kTexturedFvf, quad, 2);
        for (UINT level = 0; level < 2; ++level) {
            EXPECT_EQ(data.levels[level].bytes.empty(), c.heldByGlAlone) << level;
            D3DSURFACE_DESC desc;
            ASSERT_EQ(texture->GetLevelDesc(level, &desc), D3D_OK);
            EXPECT_EQ(desc.Size, written[level].size());
        }
        EXPECT_FALSE(data.levels[2].bytes.empty());
        ASSERT_EQ(texture->UnlockRect(2), D3D_OK);
        const QImage saved = [&] {
            Direct3DSurface8Ptr surface;
            texture->GetSurfaceLevel(1, &surface);
            return surface->ToImage();
        }();
        EXPECT_EQ(saved, PixelsToImage(written[1].data(), data.levels[1].pitch, 4, 4, c.format));
        for (UINT level = 0; level < 2; ++level) {
            ASSERT_EQ(texture->LockRect(level, &locked, nullptr, 0), D3D_OK);
            const auto* bits = static_cast<const std::uint8_t*>(locked.pBits);
            EXPECT_TRUE(std::equal(written[level].begin(), written[level].end(), bits)) << level;
            EXPECT_FALSE(data.levels[level].bytes.empty());
            ASSERT_EQ(texture->UnlockRect(level), D3D_OK);
        }
        device->SetTexture(0, nullptr);
    }

    // A texture never written draws black; held by GL, it takes a change made through a lock of one
    // pixel after the whole was written.
    Direct3DTexture8Ptr texture;
    ASSERT_EQ(device->CreateTexture(2, 1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
    device->SetTexture(0, texture);
    clear(0xFFFFFFFF);
    draw(D3DPT_TRIANGLESTRIP, kTexturedFvf, quad, 2);
    EXPECT_EQ(rgbAt(frame(), 16, 32), 0x000000u);
    D3DLOCKED_RECT locked;
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
    static_cast<std::uint32_t*>(locked.pBits)[0] = 0xFFFF0000;
    static_cast<std::uint32_t*>(locked.pBits)[1] = 0xFF0000FF;
    ASSERT_EQ(texture->UnlockRect(0), D3D_OK);
    draw(D3DPT_TRIANGLESTRIP, kTexturedFvf, quad, 2);
    ASSERT_TRUE(texture->data()->levels[0].bytes.empty());
    const RECT right{1, 0, 2, 1};
    ASSERT_EQ(texture->LockRect(0, &locked, &right, 0), D3D_OK);
    *static_cast<std::uint32_t*>(locked.pBits) = 0xFF00FF00;
    ASSERT_EQ(texture->UnlockRect(0), D3D_OK);
    draw(D3DPT_TRIANGLESTRIP, kTexturedFvf, quad, 2);
    EXPECT_EQ(rgbAt(frame(), 16, 32), 0xFF0000u);
    EXPECT_EQ(rgbAt(frame(), 48, 32), 0x00FF00u);
}

// What GL holds of a texture or a vertex buffer follows its system copy, and of a texture its
// stage's filters, after it was first drawn with.
TEST_F(GlDeviceTest, ChangesAfterTheFirstDrawReachGl)
{
    plainState();
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    Direct3DTexture8Ptr texture;
    ASSERT_EQ(device->CreateTexture(2, 1, 1, 0, D3DFMT_X8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
    const auto fill = [&](std::uint32_t left, std::uint32_t right) {
        D3DLOCKED_RECT locked;
        ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
        static_cast<std::uint32_t*>(locked.pBits)[0] = left;
        static_cast<std::uint32_t*>(locked.pBits)[1] = right;
        ASSERT_EQ(texture->UnlockRect(0), D3D_OK);
    };
    fill(0xFFFF0000, 0xFF0000FF);
    device->SetTexture(0, texture);
    const TexturedVertex quad[] = {{-1, 1, 0.5f, 0, 0}, {1, 1, 0.5f, 1, 0}, {-1, -1, 0.5f, 0, 1}, {1, -1, 0.5f, 1, 1}};
    draw(D3DPT_TRIANGLESTRIP, kTexturedFvf, quad, 2);
    EXPECT_EQ(rgbAt(frame(), 16, 32), 0xFF0000u);
    EXPECT_EQ(rgbAt(frame(), 48, 32), 0x0000FFu);
    // Linear filtering mixes the two texels in the middle.
    device->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
    draw(D3DPT_TRIANGLESTRIP, kTexturedFvf, quad, 2);
    const QRgb middle = frame().pixel(32, 32);
    EXPECT_GT(qRed(middle), 90);
    EXPECT_GT(qBlue(middle), 90);
    fill(0xFF00FF00, 0xFF00FF00);
    draw(D3DPT_TRIANGLESTRIP, kTexturedFvf, quad, 2);
    EXPECT_EQ(rgbAt(frame(), 16, 32), 0x00FF00u);

    ColourVertex vertices[] = {{-1, 1, 0.5f, 0xFFFFFF00}, {1, 1, 0.5f, 0xFFFFFF00}, {-1, -1, 0.5f, 0xFFFFFF00}};
    Direct3DVertexBuffer8Ptr vb;
    ASSERT_EQ(device->CreateVertexBuffer(sizeof vertices, 0, kColourFvf, D3DPOOL_MANAGED, &vb), D3D_OK);
    ASSERT_EQ(D3DVertexBuffer8SetData(vb, 0, sizeof vertices, 0, vertices), D3D_OK);
    device->SetTexture(0, nullptr);
    device->SetVertexShader(kColourFvf);
    device->SetStreamSource(0, vb, sizeof(ColourVertex));
    for (D3DCOLOR colour : {0xFFFFFF00u, 0xFF00FFFFu}) {
        for (ColourVertex& v : vertices)
            v.colour = colour;
        ASSERT_EQ(D3DVertexBuffer8SetData(vb, 0, sizeof vertices, 0, vertices), D3D_OK);
        ASSERT_EQ(device->BeginScene(), D3D_OK);
        ASSERT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3D_OK);
        ASSERT_EQ(device->EndScene(), D3D_OK);
        EXPECT_EQ(rgbAt(frame(), 5, 5), colour & 0xFFFFFF);
    }
}

// Light 0 travelling along +z lights a face turned towards -z; turned round, it gives only the
// ambient light.
TEST_F(GlDeviceTest, DirectionalLightFollowsTheWayItTravels)
{
    struct LitVertex {
        float x, y, z, nx, ny, nz;
    };
    device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
    device->SetRenderState(D3DRS_AMBIENT, 0xFF202020);
    D3DMATERIAL8 material;
    material.Diffuse = material.Ambient = {1, 1, 1, 1};
    device->SetMaterial(&material);
    D3DLIGHT8 light;
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = {1, 1, 1, 1};
    light.Direction = {0, 0, 1};
    device->SetLight(0, &light);
    device->LightEnable(0, TRUE);
    const LitVertex quad[] = {
        {-1, 1, 0.5f, 0, 0, -1}, {1, 1, 0.5f, 0, 0, -1}, {-1, -1, 0.5f, 0, 0, -1}, {1, -1, 0.5f, 0, 0, -1},
    };
    clear(0xFF000000);
    draw(D3DPT_TRIANGLESTRIP, D3DFVF_XYZ | D3DFVF_NORMAL, quad, 2);
    EXPECT_NEAR(qRed(frame().pixel(32, 32)), 255, 2);
    light.Direction = {0, 0, -1};
    device->SetLight(0, &light);
    draw(D3DPT_TRIANGLESTRIP, D3DFVF_XYZ | D3DFVF_NORMAL, quad, 2);
    EXPECT_NEAR(qRed(frame().pixel(32, 32)), 0x20, 2);
}

TEST_F(GlDeviceTest, IndexedDrawsFromBuffersReadTheRightVertices)
{
    plainState();
    clear(0xFF000000);
    const ColourVertex vertices[] = {
        {0, 0, 0, 0},  // not drawn: the base vertex skips it
        {-1, 1, 0.5f, 0xFFFFFF00}, {1, 1, 0.5f, 0xFFFFFF00}, {-1, -1, 0.5f, 0xFFFFFF00}, {1, -1, 0.5f, 0xFFFFFF00},
    };
    const std::uint16_t indices[] = {9, 9, 0, 1, 2, 2, 1, 3};
    Direct3DVertexBuffer8Ptr vb;
    Direct3DIndexBuffer8Ptr ib;
    ASSERT_EQ(device->CreateVertexBuffer(sizeof vertices, D3DUSAGE_WRITEONLY, kColourFvf, D3DPOOL_MANAGED, &vb), D3D_OK);
    ASSERT_EQ(device->CreateIndexBuffer(sizeof indices, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED, &ib), D3D_OK);
    ASSERT_EQ(D3DVertexBuffer8SetData(vb, 0, sizeof vertices, 0, vertices), D3D_OK);
    ASSERT_EQ(D3DIndexBuffer8SetData(ib, 0, sizeof indices, 0, indices), D3D_OK);
    device->SetVertexShader(kColourFvf);
    device->SetStreamSource(0, vb, sizeof(ColourVertex));
    device->SetIndices(ib, 1);
    ASSERT_EQ(device->BeginScene(), D3D_OK);
    // Index 9 would be outside the stream: a draw that reads it is refused.
    EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 0, 1), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 2, 2), D3D_OK);
    ASSERT_EQ(device->EndScene(), D3D_OK);
    EXPECT_EQ(rgbAt(frame(), 5, 5), 0xFFFF00u);
    EXPECT_EQ(rgbAt(frame(), 58, 58), 0xFFFF00u);
}

// Small buffers share GL buffers, each at its own offset: every quarter of the frame is drawn from
// a vertex and an index buffer of its own, also after buffers beside them were released and new
// ones took their room, after one changed, and from a buffer too large to share.
TEST_F(GlDeviceTest, SmallBuffersSharingGlBuffersEachDrawTheirOwnBytes)
{
    plainState();
    device->SetVertexShader(kColourFvf);
    struct Quad {
        Direct3DVertexBuffer8Ptr vertices;
        Direct3DIndexBuffer8Ptr indices;
        UINT first = 0; // the quad's first vertex in its buffer
    };
    // The quarter (column, row) in one colour, its four vertices from `first` on in a buffer of
    // `count` vertices; the indices (a few to a buffer) name them from 0.
    const auto makeQuad = [&](int column, int row, D3DCOLOR colour, UINT count, UINT first) {
        const float x0 = column - 1.0f, y0 = 1.0f - row;
        std::vector<ColourVertex> vertices(count, ColourVertex{0, 0, 0, 0});
        vertices[first] = {x0, y0, 0.5f, colour};
        vertices[first + 1] = {x0 + 1, y0, 0.5f, colour};
        vertices[first + 2] = {x0, y0 - 1, 0.5f, colour};
        vertices[first + 3] = {x0 + 1, y0 - 1, 0.5f, colour};
        const std::uint16_t indices[] = {0, 1, 2, 2, 1, 3};
        Quad q;
        q.first = first;
        const UINT bytes = UINT(vertices.size() * sizeof(ColourVertex));
        EXPECT_EQ(device->CreateVertexBuffer(bytes, D3DUSAGE_WRITEONLY, kColourFvf, D3DPOOL_MANAGED, &q.vertices), D3D_OK);
        EXPECT_EQ(device->CreateIndexBuffer(sizeof indices, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED, &q.indices),
                  D3D_OK);
        EXPECT_EQ(D3DVertexBuffer8SetData(q.vertices, 0, bytes, 0, vertices.data()), D3D_OK);
        EXPECT_EQ(D3DIndexBuffer8SetData(q.indices, 0, sizeof indices, 0, indices), D3D_OK);
        return q;
    };
    const auto drawAll = [&](const std::vector<Quad>& quads) {
        clear(0xFF000000);
        ASSERT_EQ(device->BeginScene(), D3D_OK);
        for (const Quad& q : quads) {
            device->SetStreamSource(0, q.vertices, sizeof(ColourVertex));
            device->SetIndices(q.indices, q.first);
            ASSERT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 0, 2), D3D_OK);
        }
        ASSERT_EQ(device->EndScene(), D3D_OK);
    };
    const auto quarters = [&] {
        const QImage image = frame();
        return std::vector<QRgb>{rgbAt(image, 16, 16), rgbAt(image, 48, 16), rgbAt(image, 16, 48), rgbAt(image, 48, 48)};
    };

    std::vector<Quad> quads = {makeQuad(0, 0, 0xFFFF0000, 4, 0), makeQuad(1, 0, 0xFF00FF00, 5, 1),
                               makeQuad(0, 1, 0xFF0000FF, 4, 0), makeQuad(1, 1, 0xFFFFFF00, 6, 2)};
    drawAll(quads);
    EXPECT_EQ(quarters(), (std::vector<QRgb>{0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00}));

    // Released buffers leave room that new ones take; a changed buffer is sent again.
    quads[0] = Quad();
    quads[1] = Quad();
    quads[0] = makeQuad(0, 0, 0xFF00FFFF, 4, 0);
    quads[1] = makeQuad(1, 0, 0xFFFF00FF, 4, 0);
    ColourVertex* vertices = nullptr;
    ASSERT_EQ(quads[2].vertices->Lock(0, 0, reinterpret_cast<BYTE**>(&vertices), 0), D3D_OK);
    for (int i = 0; i < 4; ++i)
        vertices[i].colour = 0xFFFFFFFF;
    ASSERT_EQ(quads[2].vertices->Unlock(), D3D_OK);
    drawAll(quads);
    EXPECT_EQ(quarters(), (std::vector<QRgb>{0x00FFFF, 0xFF00FF, 0xFFFFFF, 0xFFFF00}));

    // A buffer of 20,000 vertices (320 KB) has a GL buffer of its own; its quad lies at its end.
    quads[3] = makeQuad(1, 1, 0xFF808080, 20000, 19996);
    drawAll(quads);
    EXPECT_EQ(quarters(), (std::vector<QRgb>{0x00FFFF, 0xFF00FF, 0xFFFFFF, 0x808080}));
}

// Pre-transformed vertices are back-buffer pixels; this strip (bottom-left, top-left,
// bottom-right, top-right) is clockwise on the screen, so the default culling keeps it.
TEST_F(GlDeviceTest, PretransformedVerticesArePixels)
{
    struct ScreenVertex {
        float x, y, z, rhw;
        D3DCOLOR colour;
    };
    plainState();
    clear(0xFF000000);
    const ScreenVertex quad[] = {
        {10, 30, 1, 1, 0xFFFFFFFF}, {10, 10, 1, 1, 0xFFFFFFFF}, {40, 30, 1, 1, 0xFFFFFFFF}, {40, 10, 1, 1, 0xFFFFFFFF},
    };
    draw(D3DPT_TRIANGLESTRIP, D3DFVF_XYZRHW | D3DFVF_DIFFUSE, quad, 2);
    const QImage image = frame();
    EXPECT_EQ(rgbAt(image, 10, 10), 0xFFFFFFu);
    EXPECT_EQ(rgbAt(image, 39, 29), 0xFFFFFFu);
    EXPECT_EQ(rgbAt(image, 9, 20), 0x000000u);
    EXPECT_EQ(rgbAt(image, 40, 20), 0x000000u);
    EXPECT_EQ(rgbAt(image, 20, 9), 0x000000u);
    EXPECT_EQ(rgbAt(image, 20, 30), 0x000000u);
}

TEST_F(GlDeviceTest, TwoSampleBackBufferDrawsAndReadsBack)
{
    if (FAILED(direct3d->CheckDeviceMultiSampleType(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, TRUE, D3DMULTISAMPLE_2_SAMPLES)))
        GTEST_SKIP() << "the GL context offers no multisampling";
    makeDevice(64, 64, D3DMULTISAMPLE_2_SAMPLES);
    plainState();
    clear(0xFF000000);
    const ColourVertex quad[] = {
        {-1, 1, 0.5f, 0xFF00FF00}, {1, 1, 0.5f, 0xFF00FF00}, {-1, -1, 0.5f, 0xFF00FF00}, {1, -1, 0.5f, 0xFF00FF00},
    };
    draw(D3DPT_TRIANGLESTRIP, kColourFvf, quad, 2);
    EXPECT_EQ(rgbAt(frame(), 32, 32), 0x00FF00u);
}

} // namespace
} // namespace d3dtest
