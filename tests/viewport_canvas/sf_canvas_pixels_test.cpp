#include <QImage>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "canvas_fixture.h"
#include "viewport/canvas/property_bag.h"

// The control drawing with real OpenGL on the X server, its frames read back.
using namespace orbicam;
using namespace d3d;

namespace {

struct ColourVertex {
    float x, y, z;
    D3DCOLOR colour;
};

// A square of side `side` around the origin facing a camera on the -z axis, wound clockwise as the
// camera sees it (counter-clockwise triangles are culled).
void drawSquare(Direct3DDevice8& d, float side, D3DCOLOR colour)
{
    const float a = side / 2;
    const ColourVertex quad[4] = {{-a, a, 0, colour}, {a, a, 0, colour}, {-a, -a, 0, colour}, {a, -a, 0, colour}};
    d.SetRenderState(D3DRS_LIGHTING, FALSE);
    d.SetTexture(0, nullptr);
    d.SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    d.SetVertexShader(D3DFVF_XYZ | D3DFVF_DIFFUSE);
    ASSERT_EQ(d.DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(ColourVertex)), D3D_OK);
}

int rowsOfColourInCentreColumn(const QImage& frame, QRgb colour)
{
    int rows = 0;
    for (int y = 0; y < frame.height(); ++y)
        if ((frame.pixel(frame.width() / 2, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
            ++rows;
    return rows;
}

} // namespace

TEST(CanvasPixels, BackColorBlueClearsTheFrameToBlueAndTheWindowShowsIt)
{
    CanvasHost host(false);
    sfCanvas& c = *host.canvas;
    c.BackColor(0xFF0000);
    c.Startup();
    c.initDefaults();
    ASSERT_TRUE(c.beginScene());
    c.showText(QStringLiteral("Plinthwork"), TextRect{4, 60, 156, 100}, 0xFFFFFF00u);
    c.endScene();
    const QImage frame = c.d3dd()->PresentedImage();
    ASSERT_EQ(frame.size(), QSize(160, 160));
    EXPECT_EQ(frame.pixel(2, 2) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(frame.pixel(150, 150) & 0xFFFFFF, 0x0000FFu);
    // The text left yellow pixels in its rectangle.
    int yellow = 0;
    for (int y = 60; y < 100; ++y)
        for (int x = 4; x < 156; ++x)
            if (qRed(frame.pixel(x, y)) > 200 && qGreen(frame.pixel(x, y)) > 200 && qBlue(frame.pixel(x, y)) < 80)
                ++yellow;
    EXPECT_GT(yellow, 20);

    // What a user sees in the host window; the host still hears of each repaint. A window that the
    // X server has not mapped yet is not painted, so wait for it on a busy machine, and let the
    // window's own first paint, which its mapping asked for, happen before the one counted here.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host.window));
    QApplication::processEvents();
    QSignalSpy paints(&c, &sfCanvas::Paint);
    c.Refresh();
    EXPECT_EQ(paints.count(), 1);
    QApplication::processEvents();
    const QImage seen = host.window.grab().toImage();
    if (qEnvironmentVariableIsSet("PLINTHWORK_KEEP_SCREENSHOTS"))
        seen.save(QStringLiteral("/tmp/canvas_window.png"));
    EXPECT_EQ(seen.pixel(20 + 2, 20 + 2) & 0xFFFFFF, 0x0000FFu);
}

TEST(CanvasPixels, OrthographicSquareCoversRowsInProportionToTheCameraDistance)
{
    CanvasHost host(false);
    sfCanvas& c = *host.canvas;
    c.BackColor(0x000000);
    c.Startup();
    c.initDefaults();
    c.Orthogonal(true);
    // The view is 31.48 units high at 38 units and 15.74 at 19: a square of 15.74 fills half the
    // rows, then all of them.
    struct Case {
        float distance;
        int rows;
    } const cases[] = {{38.0f, 80}, {19.0f, 160}};
    for (const Case& k : cases) {
        c.setCamera(0, 0, -k.distance, 0, 0, 0, 0, 1, 0);
        ASSERT_TRUE(c.beginScene());
        drawSquare(*c.d3dd(), 15.74f, 0xFFFF0000u);
        c.endScene();
        const int rows = rowsOfColourInCentreColumn(c.d3dd()->PresentedImage(), qRgb(255, 0, 0));
        EXPECT_NEAR(rows, k.rows, 1) << k.distance;
    }
}

TEST(CanvasPixels, FullScreenOnTheRealDisplayAndBack)
{
    CanvasHost host(false);
    sfCanvas& c = *host.canvas;
    c.BackColor(0xFF0000);
    c.tripleBuffer(true);
    c.Startup();
    c.initDefaults();
    const DeviceRef windowed = c.d3dd();
    EXPECT_TRUE(c.Windowed());
    EXPECT_TRUE(c.Windowed());
    EXPECT_EQ(c.d3dd(), windowed);
    EXPECT_TRUE(host.hooks->resets.empty()) << "Windowed twice resets nothing";

    // Too little video memory at first: one back buffer, and the switch still succeeds.
    host.hooks->createDeviceResults = {D3DERR_OUTOFVIDEOMEMORY};
    const QRect placed = host.window.geometry();
    qint32 w = 0, h = 0;
    EXPECT_TRUE(c.FullScreen(w, h));
    EXPECT_TRUE(c.OK());
    D3DDISPLAYMODE mode;
    c.d3d()->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode);
    EXPECT_EQ(w, qint32(mode.Width));
    EXPECT_EQ(h, qint32(mode.Height));
    EXPECT_EQ(host.hooks->created.back().BackBufferCount, 1u);
    c.initDefaults();
    ASSERT_TRUE(c.beginScene());
    c.endScene();
    const QImage frame = c.d3dd()->PresentedImage();
    EXPECT_EQ(frame.size(), QSize(w, h));
    EXPECT_EQ(frame.pixel(w - 1, h - 1) & 0xFFFFFF, 0x0000FFu);

    EXPECT_TRUE(c.Windowed());
    QApplication::processEvents();
    EXPECT_EQ(host.window.geometry(), placed) << "the window returns where it was";
    EXPECT_FALSE(host.window.isFullScreen());
    c.initDefaults();
    ASSERT_TRUE(c.beginScene());
    c.endScene();
    EXPECT_EQ(c.d3dd()->PresentedImage().size(), QSize(160, 160));
}

TEST(CanvasPixels, TheFixedSingleBorderIsDrawnAroundTheFrameNotOverIt)
{
    CanvasHost host(false);
    sfCanvas& c = *host.canvas;
    MemoryPropertyBag design({{QStringLiteral("borderstyle"), 1}, {QStringLiteral("backcolor"), qint32(0xFF0000)}});
    c.ReadProperties(design);
    c.Startup();
    c.initDefaults();
    // The device has the client area inside the two-pixel edge: the frame is not squeezed under it.
    EXPECT_EQ(c.viewportSize(), QSize(156, 156));
    ASSERT_TRUE(c.beginScene());
    c.endScene();
    EXPECT_EQ(c.d3dd()->PresentedImage().size(), QSize(156, 156));

    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host.window));
    c.Refresh();
    QApplication::processEvents();
    const QImage seen = host.window.grab().toImage();
    if (qEnvironmentVariableIsSet("PLINTHWORK_KEEP_SCREENSHOTS"))
        seen.save(QStringLiteral("/tmp/canvas_border.png"));
    const QPalette& p = c.palette();
    const auto at = [&](int x, int y) { return seen.pixel(20 + x, 20 + y) & 0xFFFFFF; };
    // Sunken: dark then darkest at the top and left, light then lighter at the bottom and right.
    EXPECT_EQ(at(0, 80), p.dark().color().rgb() & 0xFFFFFF);
    EXPECT_EQ(at(1, 80), p.shadow().color().rgb() & 0xFFFFFF);
    EXPECT_EQ(at(159, 80), p.light().color().rgb() & 0xFFFFFF);
    EXPECT_EQ(at(158, 80), p.midlight().color().rgb() & 0xFFFFFF);
    EXPECT_EQ(at(2, 2), 0x0000FFu);
    EXPECT_EQ(at(157, 157), 0x0000FFu);

    // Mouse positions count from inside the border.
    QSignalSpy downs(&c, &sfCanvas::MouseDown);
    QTest::mousePress(&c, Qt::LeftButton, {}, QPoint(2, 2));
    ASSERT_EQ(downs.count(), 1);
    EXPECT_FLOAT_EQ(downs.at(0).at(2).toFloat(), 0.0f);
    EXPECT_FLOAT_EQ(downs.at(0).at(3).toFloat(), 0.0f);
}
