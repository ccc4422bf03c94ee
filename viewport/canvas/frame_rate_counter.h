#pragma once

#include <QtGlobal>
#include <functional>

namespace orbicam {

// Counts frames and keeps the count of the last period of at least a second. The tick is the
// system's 32-bit millisecond tick, read through `tick` so that tests can turn it; differences are
// taken modulo 2^32, so a period across the tick's wrap-around is measured right.
class FrameRateCounter {
public:
    using TickSource = std::function<quint32()>;

    FrameRateCounter();
    void setTickSource(TickSource tick);
    quint32 tick() const { return tick_(); }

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
