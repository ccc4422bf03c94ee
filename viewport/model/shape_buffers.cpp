/*
 * Makes a shape's geometry buffers on the device. Each function fills a write-only managed buffer
 * from one sub-object's vertices or one trilist's 16-bit indices and returns the device's result.
 * deviceError turns a failed result into the load's error.
 */
#include "viewport/model/shape_buffers.h"

#include "platform/d3d/d3d8.h"

namespace orbicam {

using namespace d3d;

ShapeError deviceError(HRESULT hr)
{
    // The facility code of a Direct3D result is the same for every failure; its low word tells them apart.
    const qint32 number = qint32(quint32(hr) & 0xffff);
    // A failure whose low word is zero is numbered 0xffff, so the error number is never 0.
    return ShapeError{number ? number : 0xffff, DXGetErrorDescription8(hr), -1};
}

HRESULT createVertexBuffer(Direct3DDevice8& device, const SubObject& subObject, Direct3DVertexBuffer8Ptr* buffer)
{
    // Clearing first means empty input or a failure leaves the caller with no buffer, not an
    // earlier one.
    buffer->reset();
    if (subObject.vertices.empty())
        return D3D_OK;
    const UINT length = UINT(subObject.vertices.size() * sizeof(ModelVertex));
    Direct3DVertexBuffer8Ptr created;
    HRESULT hr = device.CreateVertexBuffer(length, D3DUSAGE_WRITEONLY, kModelVertexFormat, D3DPOOL_MANAGED, &created);
    if (SUCCEEDED(hr))
        hr = D3DVertexBuffer8SetData(created, 0, length, 0, subObject.vertices.data());
    // The buffer goes to the caller only once creation and filling have both succeeded.
    if (SUCCEEDED(hr))
        *buffer = std::move(created);
    return hr;
}

HRESULT createIndexBuffer(Direct3DDevice8& device, IndexRange indices, Direct3DIndexBuffer8Ptr* buffer)
{
    buffer->reset();
    if (indices.size() == 0)
        return D3D_OK;
    const UINT length = UINT(indices.size() * sizeof(quint16));
    Direct3DIndexBuffer8Ptr created;
    HRESULT hr = device.CreateIndexBuffer(length, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED, &created);
    if (SUCCEEDED(hr))
        hr = D3DIndexBuffer8SetData(created, 0, length, 0, indices.data());
    if (SUCCEEDED(hr))
        *buffer = std::move(created);
    return hr;
}

} // namespace orbicam
