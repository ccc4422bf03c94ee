// Pixel formats, DXT1 decoding and loading surfaces from memory, without GL.

#include "platform/d3d/d3d8.h"
#include "platform/d3d/pixel_formats.h"
#include "platform/d3d/recording_device.h"

#include <gtest/gtest.h>

namespace {

using namespace d3d;

TEST(PixelFormats, WordsConvertBothWays)
{
    struct Case {
        D3DFORMAT format;
        std::uint32_t word;
        std::uint32_t argb;
    };
    const Case cases[] = {
        {D3DFMT_A8R8G8B8, 0x80FF4020, 0x80FF4020},
        {D3DFMT_X8R8G8B8, 0x00FF4020, 0xFFFF4020},
        {D3DFMT_R5G6B5, 0xF81F, 0xFFFF00FF},
        {D3DFMT_R5G6B5, 0x0400, 0xFF008200},  // green 32 of 63
        {D3DFMT_A1R5G5B5, 0x7C00, 0x00FF0000}, // alpha bit clear: transparent
        {D3DFMT_A1R5G5B5, 0x801F, 0xFF0000FF},
        {D3DFMT_A4R4G4B4, 0x8F80, 0x88FF8800},
    };
    for (const Case& c : cases) {
        std::uint8_t bytes[4] = {};
        std::memcpy(bytes, &c.word, BytesPerPixel(c.format));
        EXPECT_EQ(PixelToArgb(c.format, bytes), c.argb) << c.format << " " << std::hex << c.word;
        std::uint8_t back[4] = {};
        ArgbToPixel(c.format, c.argb, back);
        std::uint32_t word = 0;
        std::memcpy(&word, back, BytesPerPixel(c.format));
        EXPECT_EQ(word, c.format == D3DFMT_X8R8G8B8 ? (c.word | 0xFF000000u) : c.word) << c.format;
    }
    // Half alpha sets the single alpha bit; lower precision rounds to the nearest step.
    std::uint8_t p[2];
    ArgbToPixel(D3DFMT_A1R5G5B5, 0x80000000, p);
    EXPECT_EQ(p[1] & 0x80, 0x80);
    ArgbToPixel(D3DFMT_A4R4G4B4, 0xFF090909, p);
    EXPECT_EQ(p[0] | (p[1] << 8), 0xF111);
}

TEST(PixelFormats, Dxt1BlocksDecodeWithAndWithoutTransparency)
{
    // Colour 0 red, colour 1 blue (c0 > c1: four colours); pixel codes 0,1,2,3 in the first row.
    const std::uint8_t opaque[8] = {0x00, 0xF8, 0x1F, 0x00, 0xE4, 0, 0, 0};
    std::uint32_t out[16];
    DecodeDxt1Block(opaque, out);
    EXPECT_EQ(out[0], 0xFFFF0000u);
    EXPECT_EQ(out[1], 0xFF0000FFu);
    EXPECT_EQ(out[2], 0xFFAA0055u); // two thirds red
    EXPECT_EQ(out[3], 0xFF5500AAu);
    EXPECT_EQ(out[4], 0xFFFF0000u);
    // c0 <= c1: three colours and transparent black.
    const std::uint8_t holes[8] = {0x1F, 0x00, 0x00, 0xF8, 0xE4, 0, 0, 0};
    DecodeDxt1Block(holes, out);
    EXPECT_EQ(out[2], 0xFF800080u);
    EXPECT_EQ(out[3], 0x00000000u);
}

TEST(PixelFormats, SourcesSmallerThanTheirRectangleAreRefused)
{
    EXPECT_EQ(SourceBytesNeeded(D3DFMT_A8R8G8B8, 16, RECT{0, 0, 4, 2}), 32u);
    EXPECT_EQ(SourceBytesNeeded(D3DFMT_A8R8G8B8, 12, RECT{0, 0, 4, 2}), 0u);
    EXPECT_EQ(SourceBytesNeeded(D3DFMT_DXT1, 16, RECT{0, 0, 8, 8}), 32u); // two rows of two blocks
    EXPECT_EQ(SourceBytesNeeded(D3DFMT_DXT1, 8, RECT{0, 0, 8, 8}), 0u);
    EXPECT_EQ(SourceBytesNeeded(D3DFMT_A8R8G8B8, 16, RECT{0, 0, 0, 2}), 0u);
    EXPECT_EQ(SourceBytesNeeded(D3DFMT_UNKNOWN, 16, RECT{0, 0, 1, 1}), 0u);
}

class LoadSurface : public ::testing::Test {
protected:
    void SetUp() override
    {
        device = CreateRecordingDevice(8, 8);
        ASSERT_TRUE(device);
    }

    std::uint32_t texel(const Direct3DTexture8Ptr& t, UINT level, int x, int y)
    {
        D3DLOCKED_RECT locked;
        EXPECT_EQ(t->LockRect(level, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
        D3DSURFACE_DESC desc;
        t->GetLevelDesc(level, &desc);
        const std::uint32_t v =
            PixelToArgb(desc.Format, static_cast<const std::uint8_t*>(locked.pBits) + y * locked.Pitch + x * BytesPerPixel(desc.Format));
        t->UnlockRect(level);
        return v;
    }

    Direct3DDevice8Ptr device;
};

TEST_F(LoadSurface, Dxt1SourceFillsEveryLevelScaledDown)
{
    // 8 × 8 of DXT1: left blocks red, right blocks blue; pitch 2 × width.
    std::uint8_t blocks[32] = {};
    for (int b = 0; b < 4; ++b) {
        blocks[b * 8 + 1] = (b % 2 == 0) ? 0xF8 : 0x00;
        blocks[b * 8 + 0] = (b % 2 == 0) ? 0x00 : 0x1F;
        // codes 0 everywhere: colour 0
    }
    Direct3DTexture8Ptr texture;
    ASSERT_EQ(device->CreateTexture(8, 8, 6, 0, D3DFMT_A4R4G4B4, D3DPOOL_MANAGED, &texture), D3D_OK);
    const RECT source{0, 0, 8, 8};
    for (UINT level = 0; level < texture->GetLevelCount(); ++level) {
        Direct3DSurface8Ptr surface;
        ASSERT_EQ(texture->GetSurfaceLevel(level, &surface), D3D_OK);
        ASSERT_EQ(D3DXLoadSurfaceFromMemory(surface, nullptr, nullptr, blocks, D3DFMT_DXT1, 16, nullptr, &source,
                                            D3DX_FILTER_TRIANGLE, 0),
                  D3D_OK);
    }
    EXPECT_EQ(texel(texture, 0, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(texel(texture, 0, 7, 7), 0xFF0000FFu);
    EXPECT_EQ(texel(texture, 1, 0, 3), 0xFFFF0000u);
    EXPECT_EQ(texel(texture, 1, 3, 0), 0xFF0000FFu);
    const std::uint32_t mixed = texel(texture, 3, 0, 0); // 1 × 1: half of each
    EXPECT_NEAR(int((mixed >> 16) & 0xFF), 0x88, 0x11);
    EXPECT_NEAR(int(mixed & 0xFF), 0x77, 0x11);
}

TEST_F(LoadSurface, ColourKeyAndArgumentChecks)
{
    const std::uint32_t pixels[4] = {0xFF00FF00, 0xFFFF0000, 0xFFFF0000, 0xFF00FF00};
    Direct3DTexture8Ptr texture;
    ASSERT_EQ(device->CreateTexture(2, 2, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
    Direct3DSurface8Ptr surface;
    texture->GetSurfaceLevel(0, &surface);
    const RECT source{0, 0, 2, 2};
    ASSERT_EQ(D3DXLoadSurfaceFromMemory(surface, nullptr, nullptr, pixels, D3DFMT_A8R8G8B8, 8, nullptr, &source,
                                        D3DX_FILTER_NONE, 0xFF00FF00),
              D3D_OK);
    EXPECT_EQ(texel(texture, 0, 0, 0), 0u); // keyed out
    EXPECT_EQ(texel(texture, 0, 1, 0), 0xFFFF0000u);
    EXPECT_EQ(D3DXLoadSurfaceFromMemory(surface, nullptr, nullptr, pixels, D3DFMT_A8R8G8B8, 4, nullptr, &source,
                                        D3DX_FILTER_NONE, 0),
              D3DERR_INVALIDCALL); // pitch shorter than a row
    EXPECT_EQ(D3DXLoadSurfaceFromMemory(surface, nullptr, nullptr, pixels, D3DFMT_A8R8G8B8, 8, nullptr, nullptr,
                                        D3DX_FILTER_NONE, 0),
              D3DERR_INVALIDCALL);
    Direct3DSurface8Ptr backBuffer;
    device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &backBuffer);
    EXPECT_EQ(D3DXLoadSurfaceFromMemory(backBuffer, nullptr, nullptr, pixels, D3DFMT_A8R8G8B8, 8, nullptr, &source,
                                        D3DX_FILTER_NONE, 0),
              D3DERR_INVALIDCALL);
}

} // namespace
