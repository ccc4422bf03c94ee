#pragma once

// What a device holds of a shape: per texture slot its texture, per sub-object its vertex buffer,
// per trilist its index buffer and the state block recorded for it. Made from a ShapeData by the
// upload (shape_upload.h) and shaped like it, element for element; an empty handle means nothing
// was made (no texture loaded, no vertices, or the device refused).

#include <utility>
#include <vector>

#include "platform/d3d/d3d8_fwd.h"
#include "platform/d3d/d3d8_types.h"
#include "viewport/shape/shape_data.h"

namespace orbicam {

struct DeviceTrilist {
    d3d::Direct3DIndexBuffer8Ptr indexBuffer; // 16-bit indices
    d3d::DWORD stateBlock = 0;                // 0 until the first draw records one
};

struct DeviceSubObject {
    d3d::Direct3DVertexBuffer8Ptr vertexBuffer;
    std::vector<DeviceTrilist> trilists;
    bool holdsBlocks = false; // listed in DeviceShape::subObjectsWithBlocks
};

struct DeviceLevel {
    std::vector<DeviceSubObject> subObjects;
};

struct DeviceShape {
    std::vector<d3d::Direct3DTexture8Ptr> textures; // one per texture slot; slots of one image share it
    std::vector<DeviceLevel> levels;
    // Where blocks were recorded since they were last released or forgotten: (level, sub-object)
    // pairs. Releasing visits these alone, so that a host setting a model's textures one by one does
    // not walk every trilist of the model each time.
    std::vector<std::pair<size_t, size_t>> subObjectsWithBlocks;

    // Takes the shape's form: an entry for each of its slots, levels, sub-objects and trilists,
    // keeping what entries there are and dropping those the shape no longer has.
    void fitTo(const ShapeData& shape);
};

} // namespace orbicam
