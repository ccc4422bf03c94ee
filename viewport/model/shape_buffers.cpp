#include "viewport/model/shape_buffers.h"

#include "platform/d3d/d3d8.h"

namespace orbicam {

using namespace d3d;

ShapeError deviceError(HRESULT hr)
{
    // The facility code of a Direct3D result is the same for every failure; its low word tells them apart.
    const qint32 number = qint32(quint32(hr) & 0xffff);
    return ShapeError{number ? number : 0xffff, DXGetErrorDescription8(hr), -1};
}

DeviceShapeResources::DeviceShapeResources(Direct3DDevice8Ptr device, const D3DCAPS8& caps, AceTextureSettings settings)
    : device_(std::move(device)), caps_(caps), settings_(std::move(settings))
{
}

ShapeError DeviceShapeResources::loadTexture(const QString& imageName, TextureEntry& entry, TextureSlot& slot)
{
    const HRESULT hr = loadAce(device_, caps_, imageName, settings_, &entry, &slot);
    return FAILED(hr) ? deviceError(hr) : ShapeError();
}

ShapeError DeviceShapeResources::createVertexBuffer(SubObject& subObject)
{
    if (subObject.vertices.empty())
        return {};
    const UINT length = UINT(subObject.vertices.size() * sizeof(ModelVertex));
    Direct3DVertexBuffer8Ptr buffer;
    HRESULT hr = device_->CreateVertexBuffer(length, D3DUSAGE_WRITEONLY, kModelVertexFormat, D3DPOOL_MANAGED, &buffer);
    if (SUCCEEDED(hr))
        hr = D3DVertexBuffer8SetData(buffer, 0, length, 0, subObject.vertices.data());
    if (FAILED(hr))
        return deviceError(hr);
    subObject.vertexBuffer = std::make_shared<ShapeVertexBuffer>(std::move(buffer));
    return {};
}

ShapeError DeviceShapeResources::createIndexBuffer(Trilist& trilist)
{
    if (trilist.indices.empty())
        return {};
    const UINT length = UINT(trilist.indices.size() * sizeof(quint16));
    Direct3DIndexBuffer8Ptr buffer;
    HRESULT hr = device_->CreateIndexBuffer(length, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED, &buffer);
    if (SUCCEEDED(hr))
        hr = D3DIndexBuffer8SetData(buffer, 0, length, 0, trilist.indices.data());
    if (FAILED(hr))
        return deviceError(hr);
    trilist.indexBuffer = std::make_shared<ShapeIndexBuffer>(std::move(buffer));
    return {};
}

} // namespace orbicam
