// Pixel formats, DXT1 decoding and loading surfaces from memory, without GL.

#include "platform/d3d/d3d8.h"
#include "platform/d3d/pixel_formats.h"
#include "support/d3d/recording_device.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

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
    // A row converts every pixel at its own place.
    const std::uint8_t row[6] = {0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00}; // R5G6B5 red, green, blue
    std::uint8_t bgra[12];
    RowReader(D3DFMT_R5G6B5)(row, bgra, 3);
    const std::uint8_t expected[12] = {0, 0, 255, 255, 0, 255, 0, 255, 255, 0, 0, 255};
    EXPECT_EQ(std::memcmp(bgra, expected, 12), 0);
    std::uint8_t back[6];
    RowWriter(D3DFMT_R5G6B5)(bgra, back, 3);
    EXPECT_EQ(std::memcmp(back, row, 6), 0);
    EXPECT_EQ(RowReader(D3DFMT_DXT1), nullptr);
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

// Pixels as B, G, R, A bytes, row by row, from 0xAARRGGBB values.
std::vector<std::uint8_t> bgraOf(const std::vector<std::uint32_t>& argb)
{
    std::vector<std::uint8_t> bytes(argb.size() * 4);
    std::memcpy(bytes.data(), argb.data(), bytes.size());
    return bytes;
}

TEST(PixelFormats, Dxt1BlocksEncodeToTheNearestOfTheirColours)
{
    const std::uint32_t red = 0xFFFF0000, blue = 0xFF0000FF, clear = 0x00000000;
    struct Case {
        const char* what;
        std::vector<std::uint32_t> pixels;
        std::vector<std::uint32_t> decoded; // empty: the pixels themselves
        int tolerance;
    };
    const Case cases[] = {
        {"two colours that 5:6:5 holds come back exactly",
         {red, red, blue, blue, red, red, blue, blue, red, blue, red, blue, blue, blue, red, red}, {}, 0},
        {"a grey ramp along the block's line: the end points and their thirds",
         {0xFF000000, 0xFF555555, 0xFFAAAAAA, 0xFFFFFFFF, 0xFF000000, 0xFF555555, 0xFFAAAAAA, 0xFFFFFFFF,
          0xFF000000, 0xFF555555, 0xFFAAAAAA, 0xFFFFFFFF, 0xFF000000, 0xFF555555, 0xFFAAAAAA, 0xFFFFFFFF},
         {},
         0},
        {"transparent pixels stay transparent beside opaque ones",
         {clear, red, red, clear, 0x10FFFFFF, blue, blue, clear, red, red, red, red, blue, blue, blue, blue},
         {clear, red, red, clear, clear, blue, blue, clear, red, red, red, red, blue, blue, blue, blue},
         0},
        {"a block of nothing but transparency", std::vector<std::uint32_t>(16, 0x20FF0000),
         std::vector<std::uint32_t>(16, clear), 0},
        {"one colour between the 5:6:5 steps comes back near it", std::vector<std::uint32_t>(16, 0xFF808080), {}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::uint8_t> pixels = bgraOf(c.pixels);
        std::uint8_t block[8];
        EncodeDxt1Block(pixels.data(), block);
        std::uint32_t out[16];
        DecodeDxt1Block(block, out);
        const std::vector<std::uint32_t>& expected = c.decoded.empty() ? c.pixels : c.decoded;
        for (int i = 0; i < 16; ++i)
            for (int shift = 0; shift < 32; shift += 8)
                EXPECT_NEAR(int((out[i] >> shift) & 0xFF), int((expected[i] >> shift) & 0xFF), c.tolerance)
                    << "pixel " << i << std::hex << " got " << out[i] << " want " << expected[i];
    }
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

    // Loads a level of t from a source in memory.
    static HRESULT loadLevel(const Direct3DTexture8Ptr& t, UINT level, const void* source, D3DFORMAT format, UINT pitch,
                             const RECT& rect, DWORD filter = D3DX_FILTER_TRIANGLE)
    {
        Direct3DSurface8Ptr surface;
        t->GetSurfaceLevel(level, &surface);
        return D3DXLoadSurfaceFromMemory(surface, nullptr, nullptr, source, format, pitch, nullptr, &rect, filter, 0);
    }

    // 8 × 8 of DXT1 (pitch 16): the left blocks red, the right ones blue, every pixel colour 0.
    static std::vector<std::uint8_t> redAndBlueBlocks()
    {
        std::vector<std::uint8_t> blocks(32, 0);
        for (int b = 0; b < 4; ++b) {
            blocks[b * 8 + 1] = (b % 2 == 0) ? 0xF8 : 0x00;
            blocks[b * 8 + 0] = (b % 2 == 0) ? 0x00 : 0x1F;
        }
        return blocks;
    }

    Direct3DDevice8Ptr device;
};

TEST_F(LoadSurface, Dxt1SourceFillsEveryLevelScaledDown)
{
    const std::vector<std::uint8_t> blocks = redAndBlueBlocks();
    Direct3DTexture8Ptr texture;
    ASSERT_EQ(device->CreateTexture(8, 8, 6, 0, D3DFMT_A4R4G4B4, D3DPOOL_MANAGED, &texture), D3D_OK);
    for (UINT level = 0; level < texture->GetLevelCount(); ++level)
        ASSERT_EQ(loadLevel(texture, level, blocks.data(), D3DFMT_DXT1, 16, RECT{0, 0, 8, 8}), D3D_OK);
    EXPECT_EQ(texel(texture, 0, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(texel(texture, 0, 7, 7), 0xFF0000FFu);
    EXPECT_EQ(texel(texture, 1, 0, 3), 0xFFFF0000u);
    EXPECT_EQ(texel(texture, 1, 3, 0), 0xFF0000FFu);
    // 1 × 1: the mean of red and blue, 127.5 rounded up, at 4 bits.
    EXPECT_EQ(texel(texture, 3, 0, 0), 0xFF880088u);
}

TEST_F(LoadSurface, Dxt1TexturesHoldRowsOfBlocksAndLoadFromBlocksOrPixels)
{
    Direct3DTexture8Ptr texture;
    ASSERT_EQ(device->CreateTexture(8, 8, 0, 0, D3DFMT_DXT1, D3DPOOL_MANAGED, &texture), D3D_OK);
    ASSERT_EQ(texture->GetLevelCount(), 4u);
    // Sides 8, 4, 2, 1: a row of blocks is 16, 8, 8, 8 bytes, a whole block also below 4 × 4.
    const UINT pitches[] = {16, 8, 8, 8}, sizes[] = {32, 8, 8, 8};
    for (UINT level = 0; level < 4; ++level) {
        D3DSURFACE_DESC desc;
        texture->GetLevelDesc(level, &desc);
        EXPECT_EQ(desc.Format, D3DFMT_DXT1);
        EXPECT_EQ(desc.Size, sizes[level]) << level;
        D3DLOCKED_RECT locked;
        ASSERT_EQ(texture->LockRect(level, &locked, nullptr, 0), D3D_OK);
        EXPECT_EQ(locked.Pitch, INT(pitches[level])) << level;
        texture->UnlockRect(level);
    }
    // A rectangle locks whole blocks: its edges on block edges or the level's.
    D3DLOCKED_RECT whole, part;
    texture->LockRect(0, &whole, nullptr, 0);
    texture->UnlockRect(0);
    const RECT lowerRight{4, 4, 8, 8}, offBlocks{2, 0, 8, 4}, levelEdge{0, 0, 2, 2};
    ASSERT_EQ(texture->LockRect(0, &part, &lowerRight, 0), D3D_OK);
    EXPECT_EQ(part.pBits, static_cast<std::uint8_t*>(whole.pBits) + 16 + 8);
    texture->UnlockRect(0);
    EXPECT_EQ(texture->LockRect(0, &part, &offBlocks, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->LastRefusal(), Refusal::RectNotOnBlocks);
    EXPECT_EQ(texture->LockRect(2, &part, &levelEdge, 0), D3D_OK);
    texture->UnlockRect(2);

    const auto load = [&](UINT level, const void* source, D3DFORMAT format, UINT pitch) {
        EXPECT_EQ(loadLevel(texture, level, source, format, pitch, RECT{0, 0, 8, 8}), D3D_OK);
        Direct3DSurface8Ptr surface;
        texture->GetSurfaceLevel(level, &surface);
        return surface->ToImage();
    };
    // Blocks onto the top level stay as they are.
    std::vector<std::uint8_t> blocks = redAndBlueBlocks();
    for (int b = 0; b < 4; ++b)
        blocks[b * 8 + 5] = 0x55; // a pattern of colour 1 in the second row
    load(0, blocks.data(), D3DFMT_DXT1, 16);
    D3DLOCKED_RECT locked;
    texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY);
    EXPECT_EQ(std::memcmp(locked.pBits, blocks.data(), 32), 0);
    texture->UnlockRect(0);
    // 32-bit pixels are averaged onto a level and encoded: left half red, right half blue.
    std::uint32_t pixels[64];
    for (int i = 0; i < 64; ++i)
        pixels[i] = i % 8 < 4 ? 0xFFFF0000u : 0xFF0000FFu;
    const QImage half = load(1, pixels, D3DFMT_A8R8G8B8, 32);
    ASSERT_EQ(half.size(), QSize(4, 4));
    EXPECT_EQ(half.pixel(1, 3), 0xFFFF0000u);
    EXPECT_EQ(half.pixel(2, 0), 0xFF0000FFu);
    const QRgb mean = load(3, pixels, D3DFMT_A8R8G8B8, 32).pixel(0, 0);
    EXPECT_NEAR(qRed(mean), 128, 5);
    EXPECT_EQ(qGreen(mean), 0);
    EXPECT_NEAR(qBlue(mean), 128, 5);
}

// The averaging filter makes each pixel of a smaller level the mean of the block of source pixels
// it covers, every channel on its own (alpha straight, not premultiplied); sides that do not divide
// weigh each source pixel by the part of it a target pixel covers.
TEST_F(LoadSurface, TriangleFilterAveragesTheSourcePixelsEachTargetPixelCovers)
{
    // 4 × 4: each 2 × 2 block holds a transparent pixel whose colour still counts.
    const std::uint32_t source[16] = {
        0xFF0A0000, 0xFF140000, 0x000000FF, 0xFF000010, //
        0x00C80000, 0xFF1E0000, 0xFF0000FF, 0xFF000030, //
        0x80008000, 0x80008000, 0xFFFFFFFF, 0xFFFFFFFF, //
        0x00000000, 0x00000000, 0xFFFFFFFF, 0x00FFFFFF,
    };
    Direct3DTexture8Ptr texture;
    ASSERT_EQ(device->CreateTexture(4, 4, 3, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
    for (UINT level = 0; level < 3; ++level)
        ASSERT_EQ(loadLevel(texture, level, source, D3DFMT_A8R8G8B8, 16, RECT{0, 0, 4, 4}), D3D_OK);
    EXPECT_EQ(texel(texture, 0, 1, 1), 0xFF1E0000u); // the top level is the source
    // Alpha (255 × 3) / 4 = 191.25; red (10 + 20 + 200 + 30) / 4 = 65 (premultiplied it would be 15).
    EXPECT_EQ(texel(texture, 1, 0, 0), 0xBF410000u);
    EXPECT_EQ(texel(texture, 1, 1, 0), 0xBF000090u); // blue (255 + 16 + 255 + 48) / 4 = 143.5 rounds up
    EXPECT_EQ(texel(texture, 1, 0, 1), 0x40004000u);
    EXPECT_EQ(texel(texture, 1, 1, 1), 0xBFFFFFFFu);
    // 1 × 1: the mean of all sixteen.
    EXPECT_EQ(texel(texture, 2, 0, 0), 0x9F505064u);

    // Three source pixels onto two: each target pixel takes two thirds of its own and one third of
    // the middle one.
    const std::uint32_t row[3] = {0xFF000000, 0xFF5A0000, 0xFFB40000};
    Direct3DTexture8Ptr narrow;
    ASSERT_EQ(device->CreateTexture(2, 1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &narrow), D3D_OK);
    const RECT three{0, 0, 3, 1};
    ASSERT_EQ(loadLevel(narrow, 0, row, D3DFMT_A8R8G8B8, 12, three), D3D_OK);
    EXPECT_EQ(texel(narrow, 0, 0, 0), 0xFF1E0000u); // (0 × 2 + 90) / 3
    EXPECT_EQ(texel(narrow, 0, 1, 0), 0xFF960000u); // (90 + 180 × 2) / 3
    // The point filter takes the pixel under each centre instead (0.75 and 2.25 source pixels in).
    ASSERT_EQ(loadLevel(narrow, 0, row, D3DFMT_A8R8G8B8, 12, three, D3DX_FILTER_POINT), D3D_OK);
    EXPECT_EQ(texel(narrow, 0, 0, 0), 0xFF000000u);
    EXPECT_EQ(texel(narrow, 0, 1, 0), 0xFFB40000u);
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
