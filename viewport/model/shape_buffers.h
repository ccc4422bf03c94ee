#pragma once

// The device side of the shape walk: textures through loadAce, one vertex buffer per sub-object,
// one 16-bit index buffer per trilist, all write-only in the managed pool.

#include "platform/d3d/d3d8_fwd.h"
#include "platform/d3d/d3d8_types.h"
#include "viewport/shape/shape_binary.h"
#include "viewport/model/texture_upload.h"

namespace orbicam {

class ShapeVertexBuffer {
public:
    explicit ShapeVertexBuffer(d3d::Direct3DVertexBuffer8Ptr buffer) : buffer_(std::move(buffer)) {}
    const d3d::Direct3DVertexBuffer8Ptr& buffer() const { return buffer_; }

private:
    d3d::Direct3DVertexBuffer8Ptr buffer_;
};

class ShapeIndexBuffer {
public:
    explicit ShapeIndexBuffer(d3d::Direct3DIndexBuffer8Ptr buffer) : buffer_(std::move(buffer)) {}
    const d3d::Direct3DIndexBuffer8Ptr& buffer() const { return buffer_; }

private:
    d3d::Direct3DIndexBuffer8Ptr buffer_;
};

// A device failure as the walk reports it: the result's code and the device's description.
ShapeError deviceError(d3d::HRESULT hr);

class DeviceShapeResources : public ShapeResources {
public:
    // caps: the record the load took from the device at its start.
    DeviceShapeResources(d3d::Direct3DDevice8Ptr device, const d3d::D3DCAPS8& caps, AceTextureSettings settings);

    ShapeError loadTexture(const QString& imageName, TextureEntry& entry, TextureSlot& slot) override;
    ShapeError createVertexBuffer(SubObject& subObject) override;
    ShapeError createIndexBuffer(Trilist& trilist) override;

private:
    d3d::Direct3DDevice8Ptr device_;
    d3d::D3DCAPS8 caps_;
    AceTextureSettings settings_;
};

} // namespace orbicam
