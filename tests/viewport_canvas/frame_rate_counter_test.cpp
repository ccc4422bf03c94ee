#include <gtest/gtest.h>

#include "viewport/canvas/frame_rate_counter.h"

// The frame-rate counter on a clock the tests turn.
using namespace orbicam;

namespace {
struct TurnedClock {
    quint32 now = 0;
    FrameRateCounter counter{[this] { return now; }};
    TurnedClock(quint32 start)
        : now(start)
    {
        counter.start();
    }
};
} // namespace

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
