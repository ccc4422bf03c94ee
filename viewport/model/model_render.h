#pragma once

// Drawing a shape's distance level on a device. Each trilist's render states are recorded once into
// a device state block, holding only what changed since the trilist before it, and replayed on later
// frames; so the order of drawing, and the states set around the blocks, stay the same every frame.

#include "platform/d3d/d3d8.h"
#include "viewport/model/device_shape.h"
#include "viewport/shape/shape_data.h"

namespace orbicam {

// Draws level `lod` (from 1; nothing outside 1 … numLODs) at animTime (below 0 the static pose),
// each node matrix followed by `world`, with what onDevice holds for shape. Records the state blocks
// that are missing.
void drawLevel(d3d::Direct3DDevice8& device, const ShapeData& shape, DeviceShape& onDevice,
               const d3d::D3DMATRIX& world, qint32 lod, float animTime);

// Forgets every recorded state block without deleting it (the device has been reset).
void forgetStateBlocks(DeviceShape& onDevice);

// Deletes every recorded state block on the device (none: only forgets them).
void releaseStateBlocks(d3d::Direct3DDevice8* device, DeviceShape& onDevice);

d3d::D3DMATRIX toD3D(const ShapeMatrix& m);

} // namespace orbicam
