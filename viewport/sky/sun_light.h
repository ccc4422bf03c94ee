#pragma once

#include <cstdint>

// The time of day and the latitude as light: the sun's direction, its colour from dawn through the
// day to dusk, the night light, and where the sun's sprite stands on the screen. Pure arithmetic,
// so the control only hands the results to the device.
namespace orbicam {

struct Vec3 {
    float x, y, z;
};

// A Direct3D matrix: row vectors, so v' = v · m and m[3] holds the translation.
using RowMatrix = float[4][4];

// Minutes after midnight.
inline constexpr int kSunrise = 360;
inline constexpr int kFullDay = 420;
inline constexpr int kDayEnd = 1020;
inline constexpr int kSunset = 1080;

inline bool isNight(int time) { return time < kSunrise || time > kSunset; }
// The sprite shows strictly between sunrise and sunset.
inline bool isSunAboveHorizon(int time) { return time > kSunrise && time < kSunset; }

// The direction in which the sun's light travels: (-1, 0, 0) at 06:00, (0, -cos λ, sin λ) at noon,
// (1, 0, 0) at 18:00.
Vec3 sunDirection(int time, int latitude);

struct SunLight {
    bool night = false;
    float r = 0, g = 0, b = 0; // light colour
    Vec3 direction{0, 0, 0};   // the light's travel
    std::uint32_t skyColour = 0;
};
// Night: a faint blue light straight down and a dark blue sky. Dawn and dusk: warm light that
// whitens over the hour after sunrise and before sunset. Day: white. By day the sky takes the
// light's colour.
SunLight sunLightAt(int time, int latitude);

struct ScreenPoint {
    float x, y;
};
// Where the light source appears: the point 3000 units back along the light's travel, projected by
// view · projection onto a viewport of width × height pixels.
ScreenPoint sunScreenPoint(const Vec3& direction, const RowMatrix& viewProjection, float width, float height);

// Whether a sprite square of side size with its top-left corner at (x, y) overlaps the viewport;
// touching the edge from outside is not overlapping.
inline bool sunSpriteOverlaps(float x, float y, float size, float width, float height)
{
    return -size < x && x < width && -size < y && y < height;
}

} // namespace orbicam
