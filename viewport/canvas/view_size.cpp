#include "viewport/canvas/view_size.h"

#include <cmath>

#include "platform/component/component_error.h"
#include "platform/gui/window_design.h"

namespace orbicam {

int devicePixelsOf(int pixels, double dotsPerInch, double devicePixelRatio)
{
    const double twips = platform::PixelsToTwips(double(pixels), dotsPerInch);
    const double twipsPerDevicePixel = platform::PixelsToTwips(1.0, dotsPerInch * devicePixelRatio);
    return int(std::nearbyint(twips / twipsPerDevicePixel));
}

float aspectRatio(int viewportWidth, int viewportHeight)
{
    if (viewportHeight == 0)
        platform::component::raise(platform::component::kErrDivisionByZero);
    return float(viewportWidth) / float(viewportHeight);
}

ViewSize orthographicViewSize(float fieldOfView, float cameraDistance, int viewportWidth, int viewportHeight)
{
    const float h = 2.0f * std::tan(fieldOfView / 2.0f) * cameraDistance;
    return {h * aspectRatio(viewportWidth, viewportHeight), h};
}

} // namespace orbicam
