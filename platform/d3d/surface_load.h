#pragma once

// Filling a surface's pixels from pixels in memory, as D3DX loads a surface: the source rectangle is
// scaled to the target with a filter and converted to the target's format, one row at a time in the
// formats' row loops (pixel_formats.h), without an intermediate picture.
//
// Filters: point filtering takes the source pixel under each target pixel's centre; the averaging
// filters make each target pixel the area-weighted mean of the source pixels it covers, every
// source pixel contributing equally to the whole target. When the sides divide (every level of a
// power-of-two texture) that is the plain mean of the block of source pixels under the target
// pixel. Channels are averaged as they are stored: alpha is straight, not premultiplied.

#include "platform/d3d/d3d8_types.h"

namespace d3d {

// Source rectangles larger than this on a side are not read (sums stay within 64 bits).
constexpr UINT kLargestSourceSide = 1u << 20;

struct SurfaceSource {
    const void* bits = nullptr;  // the memory holding rect (its row 0 at bits)
    D3DFORMAT format = D3DFMT_UNKNOWN;
    UINT pitch = 0;              // bytes from one row to the next (DXT1: one row of 4 × 4 blocks)
    RECT rect{};
    D3DCOLOR colorKey = 0;       // not 0: source pixels of this ARGB colour become transparent black
};

struct SurfaceTarget {
    std::uint8_t* bits = nullptr; // the target's top-left pixel (DXT1: its top-left block)
    D3DFORMAT format = D3DFMT_UNKNOWN;
    UINT pitch = 0;
    UINT width = 0;
    UINT height = 0;
};

// Whether filter (a D3DX_FILTER_ value, its low byte) picks pixels rather than averaging them.
bool FilterPicks(DWORD filter);

// Fills the target from the source. The caller has checked that the source memory holds the
// rectangle (SourceBytesNeeded) and that the target is inside its surface. False, with nothing
// written, for a format that is not a surface format or a source side above kLargestSourceSide.
bool LoadSurfacePixels(const SurfaceSource& source, const SurfaceTarget& target, DWORD filter);

} // namespace d3d
