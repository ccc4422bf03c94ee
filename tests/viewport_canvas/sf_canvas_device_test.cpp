/*
 * Tests device start-up, the switches between windowed and full-screen devices, Reset and the
 * scene frame of sfCanvas on the recording device of the test adapter. The hooks queue results for
 * device creation and report the cooperative level, and they record each created device's present
 * parameters and each reset, so the tests can steer failures and check what the control asked for.
 * Failures show as error codes caught by errorOf, with 0 when a call raised nothing. The usual
 * sequence is Startup, then initDefaults, then beginScene and endScene per frame, with Reset after
 * a resize or a lost device.
 */
#include <gtest/gtest.h>

#include "canvas_fixture.h"

// Device start-up, the windowed and full-screen devices, Reset and the scene frame, on the
// recording device of a test adapter.
using namespace orbicam;
using namespace d3d;

// Before Startup there is no device, but the Direct3D objects already exist. Members that need the
// device raise kErrObjectNotSet, while Reset, fps, showText, fog, BackColor and setLight raise
// nothing.
TEST(CanvasDevice, MembersBeforeStartupReportAnErrorAndCrashNothing)
{
    CanvasHost host;
    sfCanvas& c = *host.canvas;
    EXPECT_FALSE(c.d3dd());
    EXPECT_FALSE(c.OK());
    EXPECT_TRUE(c.d3d());
    EXPECT_TRUE(c.dx());
    EXPECT_TRUE(c.d3dx8());
    const int noDevice = platform::component::kErrObjectNotSet;
    EXPECT_EQ(errorOf([&] { c.initDefaults(); }), noDevice);
    EXPECT_EQ(errorOf([&] { c.beginScene(); }), noDevice);
    EXPECT_EQ(errorOf([&] { c.endScene(); }), noDevice);
    EXPECT_EQ(errorOf([&] { c.SetupPixelFog(1, 0.5f); }), noDevice);
    EXPECT_EQ(errorOf([&] { c.loadTex(QStringLiteral("x.bmp")); }), noDevice);
    EXPECT_EQ(errorOf([&] { c.setCamera(0, 0, -10, 0, 0, 0, 0, 1, 0); }), noDevice);
    // The camera at z −10 looking at the origin is stored before the error, which gives distance
    // 10.
    EXPECT_FLOAT_EQ(c.cameraDistance(), 10.0f); // stored before the error
    EXPECT_EQ(errorOf([&] { c.Reset(); }), 0);
    EXPECT_EQ(errorOf([&] { c.fps(); }), 0);
    EXPECT_EQ(errorOf([&] { c.showText(QStringLiteral("x"), {}); }), 0);
    EXPECT_EQ(errorOf([&] { c.fog(eFog::Linear); }), 0);
    EXPECT_EQ(errorOf([&] { c.BackColor(0xFF); }), 0);
    c.setLight(1, 0.5f, 0.25f, 0, -1, 0);
    EXPECT_FLOAT_EQ(c.light().Diffuse.g, 0.5f);
}

// Even with AntiAlias on, the first device has no multisampling, because whether it is available
// is only known once initDefaults has run. The device draws into the client area at the control's
// 160 × 160 size.
TEST(CanvasDevice, StartupMakesAWindowedDeviceOfTheControlsSizeWithoutMultisampling)
{
    CanvasHost host;
    sfCanvas& c = *host.canvas;
    c.AntiAlias(true);
    c.Startup();
    ASSERT_TRUE(c.d3dd());
    EXPECT_TRUE(c.OK());
    EXPECT_TRUE(c.isWindowed());
    ASSERT_EQ(host.hooks->created.size(), 1u);
    const D3DPRESENT_PARAMETERS& made = host.hooks->created.front();
    EXPECT_EQ(made.Windowed, TRUE);
    EXPECT_EQ(made.MultiSampleType, D3DMULTISAMPLE_NONE);
    EXPECT_EQ(made.BackBufferCount, 1u);
    EXPECT_EQ(made.SwapEffect, D3DSWAPEFFECT_DISCARD);
    EXPECT_EQ(made.EnableAutoDepthStencil, TRUE);
    EXPECT_EQ(made.AutoDepthStencilFormat, D3DFMT_D16);
    EXPECT_EQ(made.hDeviceWindow, c.clientArea());
    EXPECT_EQ(c.viewportSize(), QSize(160, 160));
    EXPECT_EQ(c.light().Type, D3DLIGHT_DIRECTIONAL);
    EXPECT_FLOAT_EQ(c.light().Range, 1.0f);

    // The availability check runs in initDefaults, which switches multisampling on the device on.
    EXPECT_FALSE(c.multisamplingAvailable());
    c.initDefaults();
    EXPECT_TRUE(c.multisamplingAvailable());
    EXPECT_EQ(host.renderState(D3DRS_MULTISAMPLEANTIALIAS), DWORD(TRUE));
}

// With anisotropic filtering asked for, stage 0 uses anisotropic min and mag filters at the
// adapter's maximum of 8. The mip-map LOD bias is stored as the float bits of −1.5.
TEST(CanvasDevice, InitDefaultsPutsTheDefaultStatesOnTheDevice)
{
    CanvasHost host;
    sfCanvas& c = *host.canvas;
    c.anisotropicFilter(true);
    c.Startup();
    c.initDefaults();
    Direct3DDevice8& d = *c.d3dd();
    struct State {
        D3DRENDERSTATETYPE state;
        DWORD value;
    } const states[] = {
        {D3DRS_DITHERENABLE, FALSE},      {D3DRS_AMBIENT, 0xFF505050u},      {D3DRS_SPECULARENABLE, FALSE},
        {D3DRS_CLIPPING, TRUE},           {D3DRS_SHADEMODE, D3DSHADE_GOURAUD}, {D3DRS_ZENABLE, D3DZB_TRUE},
        {D3DRS_COLORVERTEX, TRUE},        {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA}, {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
        {D3DRS_ALPHABLENDENABLE, TRUE},   {D3DRS_ALPHAREF, 16},              {D3DRS_ALPHATESTENABLE, TRUE},
        {D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL}, {D3DRS_LIGHTING, TRUE},      {D3DRS_FOGENABLE, FALSE},
    };
    for (const State& s : states)
        EXPECT_EQ(host.renderState(s.state), s.value) << s.state;
    struct Stage {
        D3DTEXTURESTAGESTATETYPE type;
        DWORD value;
    } const stage0[] = {
        {D3DTSS_COLOROP, D3DTOP_MODULATE},       {D3DTSS_COLORARG1, D3DTA_TEXTURE},
        {D3DTSS_COLORARG2, D3DTA_DIFFUSE},       {D3DTSS_ALPHAOP, D3DTOP_MODULATE},
        {D3DTSS_MIPFILTER, D3DTEXF_LINEAR},      {D3DTSS_MINFILTER, D3DTEXF_ANISOTROPIC},
        {D3DTSS_MAGFILTER, D3DTEXF_ANISOTROPIC}, {D3DTSS_MAXANISOTROPY, 8},
        {D3DTSS_MIPMAPLODBIAS, FloatToDWORD(-1.5f)},
    };
    for (const Stage& s : stage0) {
        DWORD value = 0;
        d.GetTextureStageState(0, s.type, &value);
        EXPECT_EQ(value, s.value) << s.type;
    }
    D3DMATERIAL8 material;
    d.GetMaterial(&material);
    EXPECT_FLOAT_EQ(material.Diffuse.r, 1.0f);
    EXPECT_FLOAT_EQ(material.Power, 32.0f);
    BOOL lit = FALSE;
    d.GetLightEnable(0, &lit);
    EXPECT_EQ(lit, TRUE);
}

// Asking for windowed mode while already windowed reports success, keeps the same device, and
// neither resets nor creates one.
TEST(CanvasDevice, WindowedTwiceDoesNotResetTheDevice)
{
    CanvasHost host;
    sfCanvas& c = *host.canvas;
    c.Startup();
    const DeviceRef first = c.d3dd();
    EXPECT_TRUE(c.Windowed());
    EXPECT_TRUE(c.Windowed());
    EXPECT_EQ(c.d3dd(), first);
    EXPECT_TRUE(host.hooks->resets.empty());
    EXPECT_EQ(host.hooks->created.size(), 1u);
}

// Each case needs a fresh host so that the created and reset records start empty. A zero size
// becomes the display's 1024 × 768, written back through the references, while a given size is
// kept.
TEST(CanvasDevice, FullScreenWithZeroSizeWritesTheDisplaySizeBack)
{
    struct Case {
        qint32 width, height, expectedWidth, expectedHeight;
    } const cases[] = {{0, 0, 1024, 768}, {800, 600, 800, 600}};
    for (const Case& k : cases) {
        CanvasHost host;
        sfCanvas& c = *host.canvas;
        c.Startup();
        const DeviceRef windowed = c.d3dd();
        qint32 w = k.width, h = k.height;
        EXPECT_TRUE(c.FullScreen(w, h));
        EXPECT_EQ(w, k.expectedWidth);
        EXPECT_EQ(h, k.expectedHeight);
        EXPECT_TRUE(c.OK());
        EXPECT_FALSE(c.isWindowed());
        // Going full screen creates a new device on the host window with a flip swap, but going
        // back to windowed resets that same device and restores the control's size.
        EXPECT_NE(c.d3dd(), windowed) << "a new device: models load again";
        const D3DPRESENT_PARAMETERS& made = host.hooks->created.back();
        EXPECT_EQ(made.Windowed, FALSE);
        EXPECT_EQ(made.BackBufferWidth, UINT(k.expectedWidth));
        EXPECT_EQ(made.hDeviceWindow, &host.window);
        EXPECT_EQ(made.SwapEffect, D3DSWAPEFFECT_FLIP);
        EXPECT_EQ(c.viewportSize(), QSize(k.expectedWidth, k.expectedHeight));

        // Back to windowed: the same device, reset to windowed parameters.
        EXPECT_TRUE(c.Windowed());
        EXPECT_TRUE(c.isWindowed());
        ASSERT_FALSE(host.hooks->resets.empty());
        EXPECT_EQ(host.hooks->resets.back().Windowed, TRUE);
        EXPECT_EQ(c.viewportSize(), QSize(160, 160));
    }
}

// Each queued result answers one creation attempt. With triple buffering and multisampling, the
// first attempt fails for video memory, and the retry uses one back buffer and no multisampling.
TEST(CanvasDevice, FullScreenOutOfVideoMemoryRetriesWithOneBackBuffer)
{
    CanvasHost host;
    sfCanvas& c = *host.canvas;
    c.tripleBuffer(true);
    c.AntiAlias(true);
    c.Startup();
    c.initDefaults(); // multisampling becomes available
    host.hooks->createDeviceResults = {D3DERR_OUTOFVIDEOMEMORY};
    qint32 w = 640, h = 480;
    EXPECT_TRUE(c.FullScreen(w, h));
    EXPECT_TRUE(c.OK());
    const D3DPRESENT_PARAMETERS& made = host.hooks->created.back();
    EXPECT_EQ(made.BackBufferCount, 1u);
    EXPECT_EQ(made.MultiSampleType, D3DMULTISAMPLE_NONE);

    // Out of memory twice: no device, OK off, windowed again for a later Windowed.
    host.hooks->createDeviceResults = {D3DERR_OUTOFVIDEOMEMORY, D3DERR_OUTOFVIDEOMEMORY};
    EXPECT_FALSE(c.FullScreen(w, h));
    EXPECT_FALSE(c.OK());
    EXPECT_FALSE(c.d3dd());
    EXPECT_TRUE(c.isWindowed());
    EXPECT_TRUE(c.Windowed());
    EXPECT_TRUE(c.d3dd());
}

// A failed windowed creation raises the device's own error code from Startup and leaves no device.
TEST(CanvasDevice, WindowedCreationFailureGoesToTheCaller)
{
    CanvasHost host;
    host.hooks->createDeviceResults = {D3DERR_NOTAVAILABLE};
    EXPECT_EQ(errorOf([&] { host.canvas->Startup(); }), D3DERR_NOTAVAILABLE);
    EXPECT_FALSE(host.canvas->OK());
    EXPECT_FALSE(host.canvas->d3dd());
}

// One Clear per drawn frame shows that the frame reached the device. While the device is lost,
// beginScene returns false without clearing, endScene raises nothing and Reset does not reset.
TEST(CanvasDevice, ALostDeviceSkipsFramesAndResetWaitsForIt)
{
    CanvasHost host;
    sfCanvas& c = *host.canvas;
    c.Startup();
    c.initDefaults();
    c.BackColor(0xFF0000);
    ASSERT_TRUE(c.beginScene());
    c.endScene();
    EXPECT_EQ(host.log().matching(QStringLiteral("Clear")).size(), 1);

    host.hooks->cooperativeLevel = D3DERR_DEVICELOST;
    host.log().clear();
    EXPECT_FALSE(c.beginScene());
    EXPECT_TRUE(host.log().matching(QStringLiteral("Clear")).isEmpty());
    EXPECT_EQ(errorOf([&] { c.endScene(); }), 0);
    c.Reset();
    EXPECT_TRUE(host.hooks->resets.empty());
    // The rest of the members keep working on a lost device, or report what failed.
    errorOf([&] { c.initDefaults(); });
    errorOf([&] { c.setCamera(0, 0, -5, 0, 0, 0, 0, 1, 0); });
    errorOf([&] { c.fog(eFog::Exponential); });
    errorOf([&] { c.showText(QStringLiteral("lost"), TextRect{0, 0, 50, 20}); });

    // Once the device reports that it can be reset, Reset resets it once and frames draw again.
    host.hooks->cooperativeLevel = D3DERR_DEVICENOTRESET;
    EXPECT_FALSE(c.beginScene());
    c.Reset();
    EXPECT_EQ(host.hooks->resets.size(), 1u);
    EXPECT_TRUE(c.beginScene());
    c.endScene();
}

// Reset after a resize builds its back buffer and viewport from the new 200 × 100 size.
TEST(CanvasDevice, ResetAfterAResizeFollowsTheNewSize)
{
    CanvasHost host;
    sfCanvas& c = *host.canvas;
    c.Startup();
    c.initDefaults();
    c.resize(200, 100);
    c.Reset();
    ASSERT_EQ(host.hooks->resets.size(), 1u);
    EXPECT_EQ(host.hooks->resets.back().BackBufferWidth, 200u);
    EXPECT_EQ(host.hooks->resets.back().BackBufferHeight, 100u);
    D3DVIEWPORT8 viewport;
    c.d3dd()->GetViewport(&viewport);
    EXPECT_EQ(viewport.Width, 200u);
    EXPECT_EQ(viewport.Height, 100u);
}

// A full-screen device smaller than the display: resize sets the viewport to the display size, but
// Reset keeps the 800-wide back buffer and viewport. The reset clears the device states, and the
// following checks show that initDefaults put them back afterwards.
TEST(CanvasDevice, ResetAfterResizingASmallerFullScreenDeviceResetsAndPutsTheDefaultsBack)
{
    CanvasHost host;
    sfCanvas& c = *host.canvas;
    c.Startup();
    qint32 w = 800, h = 600; // the display is 1024 x 768
    ASSERT_TRUE(c.FullScreen(w, h));
    c.initDefaults();
    c.resize(200, 100); // full screen: the control's viewport becomes the display's size
    EXPECT_EQ(c.viewportSize(), QSize(1024, 768));
    const auto resetsBefore = host.hooks->resets.size();
    EXPECT_EQ(errorOf([&] { c.Reset(); }), 0);
    ASSERT_EQ(host.hooks->resets.size(), resetsBefore + 1);
    EXPECT_EQ(host.hooks->resets.back().BackBufferWidth, 800u);
    // The device's reset cleared its states; initDefaults ran after it and set them again.
    EXPECT_EQ(host.renderState(D3DRS_AMBIENT), 0xFF505050u);
    EXPECT_EQ(host.renderState(D3DRS_ALPHAREF), 16u);
    D3DVIEWPORT8 viewport;
    c.d3dd()->GetViewport(&viewport);
    EXPECT_EQ(viewport.Width, 800u);
    ASSERT_TRUE(c.beginScene());
    c.endScene();
}

// A control that was never sized has a 0 × 0 viewport, so setViewParams and Orthogonal report
// error 11 instead of dividing by the zero height.
TEST(CanvasDevice, AViewportWithoutHeightReportsTheDivisionInsteadOfCrashing)
{
    // Never sized: the viewport is still 0 x 0.
    sfCanvas bare(nullptr, HookedBackends(RecordingHooks()));
    EXPECT_EQ(errorOf([&] { bare.setViewParams(0.7f, 1.0f, 100.0f); }), 11);
    EXPECT_EQ(errorOf([&] { bare.Orthogonal(true); }), 11);

    // A control of no size gets no device: the device's error, and OK stays off.
    CanvasHost empty(true, 0, 0);
    EXPECT_EQ(errorOf([&] { empty.canvas->Startup(); }), D3DERR_INVALIDCALL);
    EXPECT_FALSE(empty.canvas->OK());
    EXPECT_EQ(errorOf([&] { empty.canvas->Reset(); }), 0);

    // A started control shrunk to no height.
    CanvasHost host;
    sfCanvas& c = *host.canvas;
    c.Startup();
    c.initDefaults();
    // Shrunk to zero height, the view parameters fail the same way and Reset reports an error.
    // Restoring the height lets Reset and drawing work again.
    c.resize(160, 0);
    EXPECT_EQ(errorOf([&] { c.setViewParams(0.7f, 1.0f, 100.0f); }), 11);
    EXPECT_NE(errorOf([&] { c.Reset(); }), 0);
    c.resize(160, 160);
    EXPECT_EQ(errorOf([&] { c.Reset(); }), 0);
    EXPECT_TRUE(c.beginScene());
    c.endScene();
}

// The clock starts 1024 ms before the tick wraps. Ten calls 50 ms apart reach 500 ms and still
// show 0. The next call, at 1100 ms and past the wrap, shows the 10 calls before it.
TEST(CanvasDevice, FrameRateIsDrawnOnlyWithShowFPS)
{
    quint32 now = 0xFFFFFC00u;
    CanvasHost host(true, 160, 160, [&] { return now; });
    sfCanvas& c = *host.canvas;
    c.Startup();
    c.initDefaults();
    for (int i = 0; i < 10; ++i) {
        now += 50;
        c.fps();
    }
    EXPECT_EQ(c.framesShown(), 0);
    now += 600; // across the tick's wrap, 1100 ms in
    c.fps();
    EXPECT_EQ(c.framesShown(), 10);
    host.log().clear();
    // With showFPS on, endScene runs fps and draws the count, which shows in the log as Draw
    // calls.
    c.showFPS(true);
    ASSERT_TRUE(c.beginScene());
    c.endScene(); // runs fps and draws the count
    EXPECT_FALSE(host.log().matching(QStringLiteral("Draw")).isEmpty());
}
