/*
 * Tests the size helpers in view_size.h: scaling pixels to device pixels with halves to even, the
 * orthographic view size from camera distance and field of view, and the division error raised for
 * a viewport of zero height.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/component/component_error.h"
#include "viewport/canvas/view_size.h"

// The sizes the control works out for its view.
using namespace orbicam;

// In every case the result is pixels times ratio, rounded with halves to even: 3 × 1.5 = 4.5 gives
// 4 and 5 × 1.5 = 7.5 gives 8. Changing 96 to 120 dots per inch alters nothing in these cases.
TEST(CanvasViewSize, TwipsBecomeWholeDevicePixelsWithHalvesToEven)
{
    struct Case {
        int pixels;
        double dotsPerInch, ratio;
        int devicePixels;
    } const cases[] = {
        {160, 96, 1, 160}, {100, 120, 1, 100}, {160, 96, 2, 320},
        // Halves go to the even neighbour.
        {1, 96, 0.5, 0}, {3, 96, 0.5, 2}, {3, 96, 1.5, 4}, {5, 96, 1.5, 8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(devicePixelsOf(c.pixels, c.dotsPerInch, c.ratio), c.devicePixels)
            << c.pixels << " at " << c.dotsPerInch << " dpi x " << c.ratio;
}

// The height is 2 × distance × tan(π/8), so 19 gives 15.74; the width is the height times the
// aspect, which is 2 for 320 by 160.
TEST(CanvasViewSize, OrthographicViewFollowsTheCameraDistance)
{
    const float quarterPi = float(M_PI / 4);
    struct Case {
        float distance;
        int w, h;
        float viewWidth, viewHeight;
    } const cases[] = {
        {38.0f, 160, 160, 31.48f, 31.48f},
        {19.0f, 160, 160, 15.74f, 15.74f},
        {1.0f, 320, 160, 1.6569f, 0.8284f}, // a wide viewport shows twice the height
    };
    for (const Case& c : cases) {
        const ViewSize v = orthographicViewSize(quarterPi, c.distance, c.w, c.h);
        EXPECT_NEAR(v.height, c.viewHeight, 0.005f) << c.distance;
        EXPECT_NEAR(v.width, c.viewWidth, 0.005f) << c.distance;
    }
    EXPECT_FLOAT_EQ(aspectRatio(320, 160), 2.0f);
}

TEST(CanvasViewSize, AViewportWithoutHeightIsADivisionError)
{
    try {
        orthographicViewSize(0.7f, 10.0f, 160, 0);
        FAIL() << "no error";
    } catch (const platform::component::ComponentError& e) {
        EXPECT_EQ(e.number(), 11);
        EXPECT_EQ(e.description(), QStringLiteral("Division by zero"));
    }
    EXPECT_THROW(aspectRatio(0, 0), platform::component::ComponentError);
}
