#include "viewport/canvas/sf_canvas_rules.h"

#include <QElapsedTimer>
#include <cmath>

#include "platform/component/component_error.h"

namespace orbicam {

quint32 deviceColourOf(quint32 c)
{
    if (c & 0x80000000u)
        return c;
    return (c % 256u) * 65536u + ((c / 256u) % 256u) * 256u + (c / 65536u);
}

int pixelsFromTwips(double twips, double twipsPerPixel)
{
    return int(std::nearbyint(twips / twipsPerPixel));
}

void raiseDivisionByZero()
{
    platform::component::raise(kErrDivisionByZero, QStringLiteral("Division by zero"));
}

float aspectRatio(int viewportWidth, int viewportHeight)
{
    if (viewportHeight == 0)
        raiseDivisionByZero();
    return float(viewportWidth) / float(viewportHeight);
}

ViewSize orthographicViewSize(float fieldOfView, float cameraDistance, int viewportWidth, int viewportHeight)
{
    const float h = 2.0f * std::tan(fieldOfView / 2.0f) * cameraDistance;
    return {h * aspectRatio(viewportWidth, viewportHeight), h};
}

FrameRateCounter::FrameRateCounter() : tick_(&FrameRateCounter::systemTick) {}

void FrameRateCounter::setTickSource(TickSource tick)
{
    tick_ = tick ? std::move(tick) : TickSource(&FrameRateCounter::systemTick);
}

void FrameRateCounter::start()
{
    lastCount_ = tick_();
}

int FrameRateCounter::count()
{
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
