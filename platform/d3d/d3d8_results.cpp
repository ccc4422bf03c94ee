#include "platform/d3d/d3d8_results.h"

namespace d3d {

namespace {
struct ResultText {
    HRESULT code;
    const char* name;
    const char* description;
};

const ResultText kResults[] = {
    {D3D_OK, "D3D_OK", "No error occurred."},
    {E_FAIL, "E_FAIL", "An undetermined error occurred."},
    {E_NOTIMPL, "E_NOTIMPL", "The function is not implemented."},
    {E_OUTOFMEMORY, "E_OUTOFMEMORY", "Not enough memory was available to complete the operation."},
    {E_INVALIDARG, "E_INVALIDARG", "An invalid parameter was passed to the function."},
    {E_FILENOTFOUND, "E_FILENOTFOUND", "The file could not be found."},
    {D3DERR_OUTOFVIDEOMEMORY, "D3DERR_OUTOFVIDEOMEMORY",
     "The graphics adapter does not have enough memory to complete the operation."},
    {D3DERR_WRONGTEXTUREFORMAT, "D3DERR_WRONGTEXTUREFORMAT",
     "The pixel format of the texture surface is not valid."},
    {D3DERR_DRIVERINTERNALERROR, "D3DERR_DRIVERINTERNALERROR", "Internal driver error."},
    {D3DERR_NOTFOUND, "D3DERR_NOTFOUND", "The requested item was not found."},
    {D3DERR_MOREDATA, "D3DERR_MOREDATA", "There is more data available than the specified buffer size can hold."},
    {D3DERR_DEVICELOST, "D3DERR_DEVICELOST", "The device has been lost but cannot be reset at this time."},
    {D3DERR_DEVICENOTRESET, "D3DERR_DEVICENOTRESET", "The device has been lost but can be reset at this time."},
    {D3DERR_NOTAVAILABLE, "D3DERR_NOTAVAILABLE", "This device does not support the queried technique."},
    {D3DERR_INVALIDDEVICE, "D3DERR_INVALIDDEVICE", "The requested device type is not valid."},
    {D3DERR_INVALIDCALL, "D3DERR_INVALIDCALL", "The method call is invalid."},
    {D3DXERR_INVALIDDATA, "D3DXERR_INVALIDDATA", "The data is invalid."},
};

const ResultText* find(HRESULT hr)
{
    for (const ResultText& r : kResults) {
        if (r.code == hr)
            return &r;
    }
    return nullptr;
}

QString hex(HRESULT hr)
{
    return QStringLiteral("0x%1").arg(static_cast<std::uint32_t>(hr), 8, 16, QLatin1Char('0'));
}
} // namespace

QString DXGetErrorString8(HRESULT hr)
{
    const ResultText* r = find(hr);
    return r ? QString::fromLatin1(r->name) : hex(hr);
}

QString DXGetErrorDescription8(HRESULT hr)
{
    const ResultText* r = find(hr);
    if (r)
        return QString::fromLatin1(r->description);
    return SUCCEEDED(hr) ? QStringLiteral("The operation succeeded (%1).").arg(hex(hr))
                         : QStringLiteral("The graphics platform reported error %1.").arg(hex(hr));
}

} // namespace d3d
