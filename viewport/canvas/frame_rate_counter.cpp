/*
 * Counts calls per window of over 999 ticks and returns the last closed window's total; start sets
 * the first window's beginning.
 */
#include "viewport/canvas/frame_rate_counter.h"

#include <QElapsedTimer>

namespace orbicam {

FrameRateCounter::FrameRateCounter(TickSource tick) : tick_(std::move(tick)) {}

void FrameRateCounter::start()
{
    lastCount_ = tick_();
}

int FrameRateCounter::count()
{
    // Unsigned subtraction stays right across tick wraparound.
    const quint32 elapsed = tick_() - lastCount_;
    if (elapsed > 999) {
        shown_ = counted_;
        counted_ = 0;
        lastCount_ = tick_();
    }
    ++counted_;
    return shown_;
}

quint32 FrameRateCounter::systemTick()
{
    QElapsedTimer clock;
    clock.start();
    return quint32(clock.msecsSinceReference());
}

} // namespace orbicam
