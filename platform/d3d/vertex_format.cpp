#include "platform/d3d/vertex_format.h"

namespace d3d {

FvfLayout LayoutOf(DWORD fvf)
{
    FvfLayout l;
    const DWORD position = fvf & D3DFVF_POSITION_MASK;
    const DWORD known = D3DFVF_POSITION_MASK | D3DFVF_NORMAL | D3DFVF_DIFFUSE | D3DFVF_TEXCOUNT_MASK;
    if ((position != D3DFVF_XYZ && position != D3DFVF_XYZRHW) || (fvf & ~known) != 0)
        return l;
    const DWORD texCount = (fvf & D3DFVF_TEXCOUNT_MASK) >> 8;
    if (texCount > 1)
        return l;
    UINT offset = 0;
    l.transformed = position == D3DFVF_XYZRHW;
    l.positionSize = l.transformed ? 4 : 3;
    offset += 4 * l.positionSize;
    if (fvf & D3DFVF_NORMAL) {
        if (l.transformed)
            return l; // pre-transformed vertices are not lit
        l.normal = static_cast<int>(offset);
        offset += 12;
    }
    if (fvf & D3DFVF_DIFFUSE) {
        l.diffuse = static_cast<int>(offset);
        offset += 4;
    }
    if (texCount == 1) {
        l.texCoord = static_cast<int>(offset);
        offset += 8;
    }
    l.stride = offset;
    l.valid = true;
    return l;
}

} // namespace d3d
