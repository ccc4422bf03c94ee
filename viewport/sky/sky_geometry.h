#pragma once

#include <array>
#include <cstdint>

// The sky dome's and the sun sprite's vertices as the device takes them. The dome is two rings of
// 13 points around the origin (the last repeats the first): the inner ring high and narrow, the
// outer one wide and just below the horizon. The picture is projected onto it from above, its
// centre at the zenith.
namespace orbicam {

// D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1
struct SkyVertex {
    float x, y, z;
    std::uint32_t diffuse;
    float u, v;
};
static_assert(sizeof(SkyVertex) == 24, "the device reads sky vertices with a stride of 24");

// D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1: already in screen pixels.
struct SunVertex {
    float x, y, z, rhw;
    std::uint32_t diffuse;
    float u, v;
};
static_assert(sizeof(SunVertex) == 28, "the device reads sun vertices with a stride of 28");

inline constexpr int kSkyVertexCount = 26;
inline constexpr int kSkyIndexCount = 12;
inline constexpr int kSunVertexCount = 4;
inline constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

using SkyVertices = std::array<SkyVertex, kSkyVertexCount>;
using SkyIndices = std::array<std::uint16_t, kSkyIndexCount>;
using SunVertices = std::array<SunVertex, kSunVertexCount>;

// Ring points in order inner, outer, inner, outer, ... so that the whole array is the triangle
// strip of the band between the rings; all white.
SkyVertices buildSkyVertices();
// The inner ring's first twelve points, a triangle fan that closes the dome at the top.
SkyIndices buildSkyIndices();
// The sprite square with its top-left corner at (x, y) and side size, in strip order.
SunVertices buildSunQuad(float x, float y, float size, std::uint32_t colour);

} // namespace orbicam
