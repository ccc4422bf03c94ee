#pragma once

#include <QtGlobal>
#include <functional>

namespace orbicam {

// Counts frames and keeps the count of the last period of at least a second. The tick is a 32-bit
// millisecond tick, the system's unless another is given; differences are taken modulo 2^32, so a
// period across the tick's wrap-around is measured right.
class FrameRateCounter {
public:
    using TickSource = std::function<quint32()>;

    explicit FrameRateCounter(TickSource tick = &FrameRateCounter::systemTick);

    // Starts a period now.
    void start();
    // Counts one frame; returns the frames shown (the previous period's count, 0 until one passed).
    int count();
    int framesShown() const { return shown_; }

    // The system's millisecond tick: monotonic, 32 bits, wrapping after about 49.7 days.
    static quint32 systemTick();

private:
    TickSource tick_;
    quint32 lastCount_ = 0;
    int counted_ = 0;
    int shown_ = 0;
};

} // namespace orbicam
