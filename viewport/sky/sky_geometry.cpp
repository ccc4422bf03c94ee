/*
 * Builds the sky dome's and the sun sprite's vertex data as fixed arrays. Both dome rings come
 * from one point function, interleaved so the vertex array forms the band's strip, and the index
 * array picks the inner ring for the cap.
 */
#include "viewport/sky/sky_geometry.h"

#include <cmath>

namespace orbicam {
namespace {

// The value the dome's angles are worked out with.
constexpr double kPi = 3.14159265358979;

struct Ring {
    float radius;
    float height;
    float textureScale; // of the half-width of the picture
};
constexpr Ring kInner{700.0f, 300.0f, 0.25f};
constexpr Ring kOuter{1400.0f, -50.0f, 0.5f};

SkyVertex ringPoint(const Ring& ring, int i)
{
    // Point i lies i twelfths of a turn clockwise: i = 3 gives theta = -π/2, so s = -1 and x =
    // -radius.
    const double theta = -2.0 * kPi * i / 12.0;
    const float s = static_cast<float>(std::sin(theta));
    const float c = static_cast<float>(std::cos(theta));
    return {ring.radius * s, ring.height, ring.radius * c, kWhite, 0.5f + ring.textureScale * s,
            0.5f + ring.textureScale * c};
}

} // namespace

SkyVertices buildSkyVertices()
{
    SkyVertices v{};
    // i runs to 12 inclusive, so 13 pairs fill all 26 slots and the strip closes.
    for (int i = 0; i <= 12; ++i) {
        v[2 * i] = ringPoint(kInner, i);
        v[2 * i + 1] = ringPoint(kOuter, i);
    }
    return v;
}

SkyIndices buildSkyIndices()
{
    SkyIndices idx{};
    // Stride 2 picks the even slots, which hold the inner ring's points.
    for (int i = 0; i < kSkyIndexCount; ++i)
        idx[i] = static_cast<std::uint16_t>(2 * i);
    return idx;
}

SunVertices buildSunQuad(float x, float y, float size, std::uint32_t colour)
{
    return {{{x, y + size, 1.0f, 1.0f, colour, 0.0f, 0.0f},
             {x, y, 1.0f, 1.0f, colour, 1.0f, 0.0f},
             {x + size, y + size, 1.0f, 1.0f, colour, 0.0f, 1.0f},
             {x + size, y, 1.0f, 1.0f, colour, 1.0f, 1.0f}}};
}

} // namespace orbicam
