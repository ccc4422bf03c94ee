#pragma once

// A shape's geometry on the device: one vertex buffer per sub-object, one 16-bit index buffer per
// trilist, both write-only in the managed pool and filled once.

#include "platform/d3d/d3d8_fwd.h"
#include "platform/d3d/d3d8_types.h"
#include "viewport/shape/shape_binary.h"

namespace orbicam {

// A device failure as a load reports it: the result's code and the device's description.
ShapeError deviceError(d3d::HRESULT hr);

// The sub-object's vertices in a new buffer; none (and D3D_OK) when it has no vertices.
d3d::HRESULT createVertexBuffer(d3d::Direct3DDevice8& device, const SubObject& subObject,
                                d3d::Direct3DVertexBuffer8Ptr* buffer);

// A trilist's indices in a new buffer; none (and D3D_OK) when there are none.
d3d::HRESULT createIndexBuffer(d3d::Direct3DDevice8& device, IndexRange indices, d3d::Direct3DIndexBuffer8Ptr* buffer);

} // namespace orbicam
