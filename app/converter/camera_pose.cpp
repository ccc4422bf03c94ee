#include "app/converter/camera_pose.h"

#include <cmath>

namespace converter {

float SliderTenths(int value) { return static_cast<float>(value / 10.0); }

float DegreesToRadians(float x) { return static_cast<float>(x * 0.0174532925194444); }

float Distance2D(float x1, float y1, float x2, float y2)
{
    const double dx = double(x2) - x1;
    const double dy = double(y2) - y1;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

int16_t HeadingCorrection(int16_t r, int16_t e)
{
    if (r == 0 || r == 32)
        return int16_t(-2 * e);
    if (r == 16 || r == 48)
        return int16_t(2 * e);
    return int16_t(-e);
}

float ShapeHeading(int16_t r, int16_t e)
{
    double heading = 315 + 5.625 * r + HeadingCorrection(r, e);
    if (heading >= 360)
        heading -= 360;
    return static_cast<float>(heading);
}

int16_t CameraElevation(int16_t e) { return int16_t(6 * e + 30); }

float CorrectedDistance(float distance, int16_t e)
{
    const double sin60 = std::sin(double(DegreesToRadians(60)));
    const double d = distance;
    if (e >= -1 && e <= 1)
        return static_cast<float>(d * sin60 / std::sin(double(DegreesToRadians(float(int16_t(60 + 6 * e))))));
    const double f = sin60 / std::sin(double(DegreesToRadians(float(int16_t(60 + 3 * e)))));
    return static_cast<float>(d - 2 * (d - d * f));
}

CameraPlacement PlaceCamera(float angle, float distance, float heightOffset, float elevation)
{
    const double a = DegreesToRadians(angle);
    const double el = DegreesToRadians(elevation);
    CameraPlacement p;
    p.atX = 0;
    p.atY = heightOffset;
    p.atZ = 0;
    p.eyeX = static_cast<float>(distance * std::cos(a));
    p.eyeY = static_cast<float>(distance / std::cos(el) * std::sin(el) + heightOffset);
    p.eyeZ = static_cast<float>(distance * std::sin(a));
    return p;
}

} // namespace converter
