#include "viewport/sky/sun_light.h"

#include <cmath>

#include "platform/d3d/d3d8_types.h"

namespace orbicam {
namespace {

constexpr double kPi = 3.14159265358979;
// Only the point's place on the screen matters: the sprite is drawn in screen pixels.
constexpr float kSunDistance = 3000.0f;

} // namespace

Vec3 sunDirection(int time, int latitude)
{
    // (-1, 0, 0) turned about z by the hour angle, then about x by minus the latitude.
    const double alpha = (time - kSunrise) * kPi / 720.0;
    const double lambda = latitude * kPi / 180.0;
    return {static_cast<float>(-std::cos(alpha)), static_cast<float>(-std::sin(alpha) * std::cos(lambda)),
            static_cast<float>(std::sin(alpha) * std::sin(lambda))};
}

SunLight sunLightAt(int time, int latitude)
{
    SunLight light;
    if (isNight(time)) {
        light.night = true;
        light.b = 0.2f;
        light.direction = {0.0f, -1.0f, 0.0f};
        light.skyColour = d3d::D3DCOLOR_COLORVALUE(0.0f, 0.0f, 0.2f, 1.0f);
        return light;
    }
    light.direction = sunDirection(time, latitude);
    if (time < kFullDay || time > kDayEnd) {
        // Hours from the horizon: 0 at sunrise and sunset, 1 an hour away.
        const float d = time < kFullDay ? (time - kSunrise) / 60.0f : (kSunset - time) / 60.0f;
        light.r = d / 10.0f + 0.9f;
        light.g = d / 2.0f + 0.5f;
        light.b = 0.95f * d + 0.05f;
    } else {
        light.r = light.g = light.b = 1.0f;
    }
    light.skyColour = d3d::D3DCOLOR_COLORVALUE(light.r, light.g, light.b, 1.0f);
    return light;
}

ScreenPoint sunScreenPoint(const Vec3& direction, const RowMatrix& m, float width, float height)
{
    const float p[3] = {-kSunDistance * direction.x, -kSunDistance * direction.y, -kSunDistance * direction.z};
    float q[4];
    for (int c = 0; c < 4; ++c)
        q[c] = p[0] * m[0][c] + p[1] * m[1][c] + p[2] * m[2][c] + m[3][c];
    // As D3DXVec3TransformCoord: divided by w.
    const float px = q[0] / q[3];
    const float py = q[1] / q[3];
    return {(px + 1.0f) * width / 2.0f, (1.0f - py) * height / 2.0f};
}

} // namespace orbicam
