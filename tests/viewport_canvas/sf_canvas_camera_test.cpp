/*
 * Tests how sfCanvas hands camera, projection, light and fog to the device of the recording test
 * adapter. Each test builds a CanvasHost, starts the device and puts the default states on it,
 * then reads the values back from the device. Fog density, start and end are float bits stored in
 * DWORD render states, so bitsAsFloat reads them as floats.
 */
#include <cmath>
#include <gtest/gtest.h>

#include "canvas_fixture.h"

// Camera, projection, light and fog as they reach the device.
using namespace orbicam;
using namespace d3d;

namespace {
float bitsAsFloat(DWORD bits)
{
    return DWORDToFloat(bits);
}
} // namespace

// Starts perspective on a 320 × 160 control, so the matrix carries aspect 2 as the ratio _22/_11.
TEST(CanvasCamera, OrthographicProjectionShowsTheHeightAPerspectiveShowsAtTheAimPoint)
{
    CanvasHost host(true, 320, 160);
    sfCanvas& c = *host.canvas;
    c.Startup();
    c.initDefaults();
    // Perspective: aspect 2 from 320 x 160.
    EXPECT_NEAR(c.projectionMatrix()._22 / c.projectionMatrix()._11, 2.0f, 1e-5f);

    // Orthographic mode turns LOCALVIEWER off and sizes its view from the camera distance, so the
    // view keeps the same height a perspective view shows at the aim point.
    c.Orthogonal(true);
    EXPECT_EQ(host.renderState(D3DRS_LOCALVIEWER), DWORD(FALSE));
    for (const float distance : {38.0f, 19.0f}) {
        c.setCamera(0, 0, -distance, 0, 0, 0, 0, 1, 0);
        EXPECT_FLOAT_EQ(c.cameraDistance(), distance);
        const float h = 2.0f / c.projectionMatrix()._22;
        const float w = 2.0f / c.projectionMatrix()._11;
        // 0.828427 is 2·tan(22.5°). At distance 38 the visible height is ≈ 31.48 and the width, at
        // aspect 2, is ≈ 62.96.
        EXPECT_NEAR(h, distance * 0.828427f, 0.01f);
        EXPECT_NEAR(w, 2.0f * h, 0.01f); // twice as wide as high
        D3DMATRIX onDevice;
        c.d3dd()->GetTransform(D3DTS_PROJECTION, &onDevice);
        EXPECT_FLOAT_EQ(onDevice._22, c.projectionMatrix()._22);
    }
    c.Orthogonal(false);
    EXPECT_EQ(host.renderState(D3DRS_LOCALVIEWER), DWORD(TRUE));
}

// BackColor takes the control's red and blue order, so 0x0000FF reaches the device's fog colour as
// 0x00FF0000.
TEST(CanvasCamera, FogModesAsTheDeviceGetsThem)
{
    CanvasHost host;
    sfCanvas& c = *host.canvas;
    c.BackColor(0x0000FF); // red
    c.Startup();
    c.initDefaults();

    // Linear names the device's exponential fog; density is a tenth of the factor.
    c.fogFactor(0.5f);
    c.fog(eFog::Linear);
    EXPECT_EQ(host.renderState(D3DRS_FOGENABLE), DWORD(TRUE));
    EXPECT_EQ(host.renderState(D3DRS_FOGTABLEMODE), DWORD(D3DFOG_EXP));
    EXPECT_FLOAT_EQ(bitsAsFloat(host.renderState(D3DRS_FOGDENSITY)), 0.05f);
    EXPECT_EQ(host.renderState(D3DRS_FOGCOLOR), 0x00FF0000u);

    // Pixel fog mode 2 gives EXP2 and mode 3 gives LINEAR; with 0.2 the device gets start 0.8 and
    // end 1.0.
    c.SetupPixelFog(2, 0.3f);
    EXPECT_EQ(host.renderState(D3DRS_FOGTABLEMODE), DWORD(D3DFOG_EXP2));
    c.SetupPixelFog(3, 0.2f);
    EXPECT_EQ(host.renderState(D3DRS_FOGTABLEMODE), DWORD(D3DFOG_LINEAR));
    EXPECT_FLOAT_EQ(bitsAsFloat(host.renderState(D3DRS_FOGSTART)), 0.8f);
    EXPECT_FLOAT_EQ(bitsAsFloat(host.renderState(D3DRS_FOGEND)), 1.0f);

    // The same mode again changes nothing on the device.
    c.SetupPixelFog(1, 0.5f);
    host.log().clear();
    c.fog(eFog::Linear);
    EXPECT_TRUE(host.log().lines().isEmpty()) << host.log().lines().join(QLatin1Char('\n')).toStdString();

    // The fog colour follows the background while fog is on.
    c.BackColor(0xFF0000);
    EXPECT_EQ(host.renderState(D3DRS_FOGCOLOR), 0x000000FFu);
    c.fog(eFog::None);
    EXPECT_EQ(host.renderState(D3DRS_FOGENABLE), DWORD(FALSE));
}

// A light set before Startup is only stored, and light() still returns it. After Startup the next
// setLight writes light 0: the colour goes to both diffuse and specular with alpha 1, ambient is
// 0, the type is directional, and the direction is written as given.
TEST(CanvasCamera, LightBeforeStartupIsKeptAndReachesTheDeviceWithTheNextSetLight)
{
    CanvasHost host;
    sfCanvas& c = *host.canvas;
    c.setLight(1.0f, 0.5f, 0.25f, 0.0f, -1.0f, 0.0f);
    c.Startup();
    EXPECT_FLOAT_EQ(c.light().Diffuse.g, 0.5f);
    c.setLight(0.2f, 0.4f, 0.6f, 1.0f, 2.0f, 3.0f);
    D3DLIGHT8 onDevice;
    ASSERT_EQ(c.d3dd()->GetLight(0, &onDevice), D3D_OK);
    EXPECT_FLOAT_EQ(onDevice.Diffuse.b, 0.6f);
    EXPECT_FLOAT_EQ(onDevice.Specular.b, 0.6f);
    EXPECT_FLOAT_EQ(onDevice.Diffuse.a, 1.0f);
    EXPECT_FLOAT_EQ(onDevice.Ambient.r, 0.0f);
    EXPECT_FLOAT_EQ(onDevice.Direction.z, 3.0f); // as given, not normalised
    EXPECT_EQ(onDevice.Type, D3DLIGHT_DIRECTIONAL);
}
