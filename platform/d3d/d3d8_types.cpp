#include "platform/d3d/d3d8_types.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace d3d {

namespace {
unsigned unitToByte(float v)
{
    const float clamped = std::clamp(v, 0.0f, 1.0f);
    return static_cast<unsigned>(std::lround(clamped * 255.0f));
}
} // namespace

D3DCOLOR D3DCOLOR_COLORVALUE(float r, float g, float b, float a)
{
    return D3DCOLOR_ARGB(unitToByte(a), unitToByte(r), unitToByte(g), unitToByte(b));
}

DWORD FloatToDWORD(float value)
{
    DWORD bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

float DWORDToFloat(DWORD bits)
{
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

UINT BytesPerPixel(D3DFORMAT format)
{
    switch (format) {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8:
        return 4;
    case D3DFMT_R8G8B8:
        return 3;
    case D3DFMT_R5G6B5:
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5:
    case D3DFMT_A4R4G4B4:
        return 2;
    default:
        return 0;
    }
}

bool RectInside(const RECT& rect, UINT width, UINT height)
{
    return rect.left >= 0 && rect.top >= 0 && rect.right > rect.left && rect.bottom > rect.top &&
           static_cast<UINT>(rect.right) <= width && static_cast<UINT>(rect.bottom) <= height;
}

} // namespace d3d
