#pragma once

// Fixed-function vertex formats (D3DFVF_ bits) and primitive counts: what a draw reads, known
// before any backend sees it.

#include "platform/d3d/d3d8_types.h"

namespace d3d {

// Vertices (or indices) a draw of n primitives reads; 0 for an unknown type.
inline UINT VertexCount(DWORD d3dPrimitive, UINT n)
{
    if (n == 0)
        return 0;
    switch (d3dPrimitive) {
    case D3DPT_POINTLIST: return n;
    case D3DPT_LINELIST: return n * 2;
    case D3DPT_LINESTRIP: return n + 1;
    case D3DPT_TRIANGLELIST: return n * 3;
    case D3DPT_TRIANGLESTRIP:
    case D3DPT_TRIANGLEFAN: return n + 2;
    default: return 0;
    }
}

// Where each component lies in a vertex of a fixed-function vertex format.
struct FvfLayout {
    bool valid = false;
    UINT stride = 0;
    int positionSize = 3;      // 3 for XYZ, 4 for XYZRHW
    bool transformed = false;  // XYZRHW: screen pixels, not transformed or lit
    int normal = -1;           // byte offsets, -1 when absent
    int diffuse = -1;
    int texCoord = -1;
};
FvfLayout LayoutOf(DWORD fvf);

} // namespace d3d
