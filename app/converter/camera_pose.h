#pragma once

#include <cstdint>

// The geometry of the converter's sliders: the shape's heading and the camera's elevation and
// distance for each rotation step r (0 to 63) and elevation step e (-2 to 2), and the eye and
// target of a camera that looks at the origin from a given azimuth. Slider values and the integer
// parts of the formulas are 16-bit; the trigonometry runs in double precision and every value kept
// is rounded to single precision, so the poses repeat bit for bit.
namespace converter {

// The distance and height sliders hold tenths of a scene unit: value / 10 as a single.
float SliderTenths(int value);
// Every opened shape starts with the camera this far away, in the distance slider's tenths.
inline constexpr int kStartDistanceTenths = 380;

// x degrees in radians, as a single.
float DegreesToRadians(float x);
// Horizontal distance between two points.
float Distance2D(float x1, float y1, float x2, float y2);

// Heading correction that goes with an elevation step: -2e at r 0 and 32, +2e at r 16 and 48,
// -e elsewhere.
int16_t HeadingCorrection(int16_t r, int16_t e);
// 315 + 5.625 r + correction, less 360 once when it reaches 360.
float ShapeHeading(int16_t r, int16_t e);
// 30 + 6e degrees.
int16_t CameraElevation(int16_t e);
// The distance that keeps the model's size on screen at elevation step e, for a distance D at
// step 0: D sin 60 / sin(60 + 6e) for |e| <= 1, D - 2 (D - D sin 60 / sin(60 + 3e)) for |e| = 2.
float CorrectedDistance(float distance, int16_t e);

struct CameraPlacement {
    float eyeX = 0, eyeY = 0, eyeZ = 0;
    float atX = 0, atY = 0, atZ = 0;
};

// Eye at the given horizontal distance and azimuth (degrees), raised by distance x tan(elevation)
// above the target; target at the origin lifted by the height offset.
CameraPlacement PlaceCamera(float angle, float distance, float heightOffset, float elevation);

} // namespace converter
