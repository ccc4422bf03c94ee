/*
 * Tests the canvas's pure helpers: colour conversion for the device, twip-to-pixel rounding,
 * orthographic view size, the about gesture and the frame-rate counter. Each case table runs in a
 * loop and streams its input when an expectation fails. The frame-rate tests drive
 * FrameRateCounter from a hand-turned tick source, where each count() call counts as a frame at a
 * chosen millisecond.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/component/component_error.h"
#include "viewport/canvas/sf_canvas_rules.h"

// The control's rules that need neither window nor device.
using namespace orbicam;

// deviceColourOf swaps the lowest and third byte, so 0x123456 becomes 0x563412. Green-only and
// grey values read the same either way and stay put, and a value with the top bit set is left
// alone.
TEST(CanvasRules, BackColourSwapsRedAndBlueForTheDevice)
{
    struct Case {
        quint32 ole;
        quint32 device;
    } const cases[] = {
        {0xFF0000u, 0x0000FFu}, // blue
        {0x0000FFu, 0xFF0000u}, // red
        {0x00FF00u, 0x00FF00u},
        {0xC0C0C0u, 0xC0C0C0u},
        {0x123456u, 0x563412u},
        {0x80000005u, 0x80000005u}, // a system colour passes unchanged
    };
    for (const Case& c : cases)
        EXPECT_EQ(deviceColourOf(c.ole), c.device) << std::hex << c.ole;
}

TEST(CanvasRules, TwipsBecomeWholePixelsWithHalvesToEven)
{
    struct Case {
        double twips, perPixel;
        int pixels;
    } const cases[] = {
        {2400, 15, 160}, {7.5, 15, 0}, {22.5, 15, 2}, {37.5, 15, 2}, {2407, 15, 160}, {2408, 15, 161}, {1500, 12, 125},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pixelsFromTwips(c.twips, c.perPixel), c.pixels) << c.twips << " / " << c.perPixel;
}

// The height matches 2 × distance × tan(fov/2). With fov π/4, tan(π/8) ≈ 0.4142, so distance 38
// gives 31.48 and distance 1 gives 0.8284. The width is the height times width/height: 0.8284 × 2
// = 1.6569.
TEST(CanvasRules, OrthographicViewFollowsTheCameraDistance)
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

// A zero height would divide by zero in the aspect ratio, so both helpers throw a ComponentError
// numbered 11 instead of returning a value.
TEST(CanvasRules, AViewportWithoutHeightIsADivisionError)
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

TEST(CanvasRules, AboutGestureIsTheRightButtonWithExactlyCtrlAndAlt)
{
    EXPECT_TRUE(isAboutGesture(kButtonRight, kCtrlKey | kAltKey));
    EXPECT_FALSE(isAboutGesture(kButtonRight, kCtrlKey | kAltKey | kShiftKey));
    EXPECT_FALSE(isAboutGesture(kButtonRight, kCtrlKey));
    EXPECT_FALSE(isAboutGesture(kButtonLeft, kCtrlKey | kAltKey));
}

namespace {
// The tick source reads now through this, so advancing now changes the time the counter sees on
// its next call. The clock must stay at the same address while the counter uses it.
struct TurnedClock {
    quint32 now = 0;
    FrameRateCounter counter;
    TurnedClock(quint32 start)
        : now(start)
    {
        counter.setTickSource([this] { return now; });
        counter.start();
    }
};
} // namespace

// Ten calls up to 990 ms and one at 999 ms all show zero, because the period must pass 999 ms. The
// call at 1000 ms reports the 11 frames before it. A call 500 ms later still shows 11, since the
// figure changes only when a full period has passed.
TEST(CanvasFrameRate, ShowsZeroUntilAFullSecondThenTheCountOfThatSecond)
{
    TurnedClock clock(5000);
    for (int i = 0; i < 10; ++i) {
        clock.now += 99; // ten frames within 990 ms
        EXPECT_EQ(clock.counter.count(), 0);
    }
    clock.now += 9; // 999 ms: not yet more than 999
    EXPECT_EQ(clock.counter.count(), 0);
    clock.now += 1; // 1000 ms: the eleven frames before this one
    EXPECT_EQ(clock.counter.count(), 11);
    clock.now += 500;
    EXPECT_EQ(clock.counter.count(), 11); // refreshed at most once a second
}

// The start is 256 ms before the 32-bit tick wraps. After 400 ms the tick reads 144, yet the
// elapsed time still comes out as 400 through the unsigned difference. At 1100 ms the two earlier
// calls are reported.
TEST(CanvasFrameRate, APeriodAcrossTheTickWrapIsMeasuredRight)
{
    TurnedClock clock(0xFFFFFF00u); // 256 ms before the wrap
    clock.now += 200;
    EXPECT_EQ(clock.counter.count(), 0);
    clock.now += 200; // wrapped: 400 ms in, still the first period
    EXPECT_EQ(clock.now < 0xFFFFFF00u, true);
    EXPECT_EQ(clock.counter.count(), 0);
    clock.now += 700; // 1100 ms in
    EXPECT_EQ(clock.counter.count(), 2);
}
