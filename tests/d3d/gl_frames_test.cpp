// Presenting, reading frames back, saving them, picture files and text, with real OpenGL.

#include "gl_device_fixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

namespace d3dtest {
namespace {

TEST_F(GlDeviceTest, PresentKeepsTheFrameAndTheDeviceWindowShowsIt)
{
    QWidget window;
    window.resize(48, 40);
    D3DPRESENT_PARAMETERS pp;
    pp.Windowed = TRUE; // 0 × 0: the window's size
    pp.BackBufferFormat = D3DFMT_X8R8G8B8;
    pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
    // Drops the fixture's device so that the device created on the window below is the only one in
    // use.
    device.reset();
    ASSERT_EQ(direct3d->CreateDevice(0, D3DDEVTYPE_HAL, &window, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp, &device), D3D_OK);
    // With the back-buffer size left at 0 × 0, CreateDevice fills it in from the window in device
    // pixels: at a ratio of 2, the 48 × 40 window gives 96 × 80.
    const int ratio = qRound(window.devicePixelRatioF());
    EXPECT_EQ(pp.BackBufferWidth, UINT(48 * ratio));
    EXPECT_EQ(pp.BackBufferHeight, UINT(40 * ratio));

    // Red is presented, then green is cleared without presenting, so the presented image and the
    // back buffer differ at the pixel checked.
    ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFF0000, 1, 0), D3D_OK);
    ASSERT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF00FF00, 1, 0), D3D_OK);
    // The window shows the presented frame; the back buffer holds what was drawn since.
    EXPECT_EQ(rgbAt(device->PresentedImage(), 5, 5), 0xFF0000u);
    // Grabbing the widget checks the window itself, not only the device's copy of the presented
    // image.
    EXPECT_EQ(rgbAt(window.grab().toImage(), 5, 5), 0xFF0000u);
    EXPECT_EQ(rgbAt(frame(), 5, 5), 0x00FF00u);
    ASSERT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    EXPECT_EQ(rgbAt(device->PresentedImage(), 5, 5), 0x00FF00u);
    // Presenting leaves the frame in the back buffer, so a screenshot after it is that frame.
    EXPECT_EQ(rgbAt(frame(), 5, 5), 0x00FF00u);
}

TEST_F(GlDeviceTest, BackBufferSavesAsA24BitBitmapWithTheSamePixels)
{
    plainState();
    clear(0xFF102030);
    // These clip-space corners (-1,1), (1,1) and (-1,-1) cover the top-left half, so pixel (2,2)
    // is orange and pixel (60,60) keeps the clear colour.
    const ColourVertex triangle[] = {{-1, 1, 0.5f, 0xFFFF8000}, {1, 1, 0.5f, 0xFFFF8000}, {-1, -1, 0.5f, 0xFFFF8000}};
    draw(D3DPT_TRIANGLELIST, kColourFvf, triangle, 1);
    QTemporaryDir dir;
    const QString path = dir.filePath("shot.bmp");
    Direct3DSurface8Ptr backBuffer;
    ASSERT_EQ(device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &backBuffer), D3D_OK);
    D3DSURFACE_DESC desc;
    ASSERT_EQ(backBuffer->GetDesc(&desc), D3D_OK);
    // The fixture's back buffer is 64 × 64, which the RECT below also covers.
    EXPECT_EQ(desc.Width, 64u);
    EXPECT_EQ(desc.Format, D3DFMT_X8R8G8B8);
    const RECT whole{0, 0, 64, 64};
    ASSERT_EQ(D3DXSaveSurfaceToFile(path, D3DXIFF_BMP, backBuffer, nullptr, &whole), D3D_OK);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // 54 bytes are the 14-byte BMP file header plus the 40-byte info header; offset 28 is the info
    // header's bits-per-pixel field.
    ASSERT_GE(bytes.size(), 54);
    EXPECT_EQ(bytes.left(2), QByteArray("BM"));
    EXPECT_EQ(static_cast<int>(bytes[28]), 24); // bits per pixel
    const QImage saved(path);
    const QImage drawn = frame();
    ASSERT_EQ(saved.size(), drawn.size());
    // Sampling every 7th pixel (0, 7, … 63) compares 10 × 10 points between the saved file and the
    // read-back frame.
    for (int y = 0; y < 64; y += 7)
        for (int x = 0; x < 64; x += 7)
            ASSERT_EQ(rgbAt(saved, x, y), rgbAt(drawn, x, y)) << x << "," << y;
    EXPECT_EQ(rgbAt(saved, 2, 2), 0xFF8000u);
    EXPECT_EQ(rgbAt(saved, 60, 60), 0x102030u);
}

TEST_F(GlDeviceTest, DrawTextDrawsInsideItsRectangleOnly)
{
    clear(0xFF000000);
    D3DXFontPtr font;
    QFont qfont("DejaVu Sans");
    qfont.setPixelSize(14);
    ASSERT_EQ(D3DXCreateFont(device, qfont, &font), D3D_OK);
    RECT rect{10, 12, 40, 30};
    device->SetRenderState(D3DRS_ALPHAREF, 16);
    ASSERT_EQ(device->BeginScene(), D3D_OK);
    // Three lines of W's overflow the 30 × 18 rectangle, so any pixel lit outside it means
    // clipping failed; -1 draws the whole string.
    EXPECT_GT(font->DrawText(QStringLiteral("WWWWWWWWWW\nWWWWWWWWWW\nWWWW"), -1, &rect, 0, 0xFFFFCC00), 0);
    ASSERT_EQ(device->EndScene(), D3D_OK);
    const QImage image = frame();
    // topRow starts at 64, past every row, and only drops when a lit pixel falls inside the
    // rectangle.
    int inside = 0, outside = 0, topRow = 64;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            if (rgbAt(image, x, y) == 0)
                continue;
            // The rectangle is half-open: x from 10 to 39 and y from 12 to 29.
            const bool in = x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
            (in ? inside : outside)++;
            if (in)
                topRow = std::min(topRow, y);
        }
    }
    EXPECT_GT(inside, 40);
    EXPECT_EQ(outside, 0);
    // The first lit row must come before row 18, near the rectangle's top rather than vertically
    // centred.
    EXPECT_LT(topRow, rect.top + 6); // top aligned
    // The colour is the text's: yellow-orange, no blue.
    bool coloured = false;
    // The outer loop stops at the row after a match, while the inner loop still finishes its row.
    for (int y = rect.top; y < rect.bottom && !coloured; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            if (rgbAt(image, x, y) == 0xFFCC00u)
                coloured = true;
    EXPECT_TRUE(coloured);
    // Outside a scene nothing is drawn.
    EXPECT_EQ(font->DrawText(QStringLiteral("W"), -1, &rect, 0, 0xFFFFFFFF), 0);
}

TEST_F(GlDeviceTest, TexturesLoadFromPictureFilesTopRowFirst)
{
    QTemporaryDir dir;
    QImage picture(4, 2, QImage::Format_ARGB32);
    picture.fill(qRgba(0, 0, 255, 255));
    // The half-transparent red top-left pixel shows both that alpha is kept and which row comes
    // first.
    picture.setPixel(0, 0, qRgba(255, 0, 0, 128));
    const QString png = dir.filePath("p.png");
    ASSERT_TRUE(picture.save(png));
    Direct3DTexture8Ptr texture;
    ASSERT_EQ(D3DXCreateTextureFromFile(device, png, &texture), D3D_OK);
    D3DSURFACE_DESC desc;
    ASSERT_EQ(texture->GetLevelDesc(0, &desc), D3D_OK);
    EXPECT_EQ(desc.Format, D3DFMT_A8R8G8B8);
    EXPECT_EQ(desc.Width, 4u);
    EXPECT_EQ(desc.Height, 2u);
    // The mip chain halves each side down to 1: 4×2, then 2×1, then 1×1.
    EXPECT_EQ(texture->GetLevelCount(), 3u); // 4×2, 2×1, 1×1
    D3DLOCKED_RECT locked;
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    // Read as a 32-bit value this is alpha 0x80 with full red; finding it at index 0 shows the
    // picture's top row is stored first.
    EXPECT_EQ(static_cast<const std::uint32_t*>(locked.pBits)[0], 0x80FF0000u);
    EXPECT_EQ(static_cast<const std::uint32_t*>(locked.pBits)[1], 0xFF0000FFu);
    texture->UnlockRect(0);

    // A picture without alpha makes an X8R8G8B8 texture.
    const QString jpg = dir.filePath("p.jpg");
    // JPEG stores no alpha channel, so the loaded texture must drop alpha.
    ASSERT_TRUE(picture.convertToFormat(QImage::Format_RGB32).save(jpg));
    ASSERT_EQ(D3DXCreateTextureFromFile(device, jpg, &texture), D3D_OK);
    texture->GetLevelDesc(0, &desc);
    EXPECT_EQ(desc.Format, D3DFMT_X8R8G8B8);

    // The texture still held the JPEG's texture, yet a failed load must leave the pointer empty.
    EXPECT_EQ(D3DXCreateTextureFromFile(device, dir.filePath("missing.bmp"), &texture), E_FILENOTFOUND);
    EXPECT_FALSE(texture);
    QFile junk(dir.filePath("junk.png"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // The file starts like a PNG signature, so it is taken as a PNG and then fails as bad data
    // rather than as a missing file.
    junk.write("\x89PNG not really a picture");
    junk.close();
    EXPECT_EQ(D3DXCreateTextureFromFile(device, junk.fileName(), &texture), D3DXERR_INVALIDDATA);
}

} // namespace
} // namespace d3dtest
