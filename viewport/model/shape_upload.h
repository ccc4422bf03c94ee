#pragma once

// The second step of a model's load: the device's objects for a parsed shape. Textures are read
// (through loadAce) once per image at the image's first texture slot, then each sub-object's vertex
// buffer followed by its trilists' index buffers, level by level: the order in which the walk meets
// them, so that a device failure leaves the model as a walk that stopped there would.

#include "platform/d3d/d3d8_fwd.h"
#include "platform/d3d/d3d8_types.h"
#include "viewport/model/device_shape.h"
#include "viewport/model/shape_cost.h"
#include "viewport/model/texture_upload.h"
#include "viewport/shape/shape_binary.h"

namespace orbicam {

struct ShapeUploadSettings {
    bool loadAceFiles = true; // false: every texture slot stays empty
    AceTextureSettings textures;
    ShapeCost costBound = kShapeCostBound; // what the load may cost (shape_cost.h)
};

// Makes onDevice (emptied first) from shape: textures, buffers, and a state-block slot per trilist.
// Texture entries get their description and size from loadAce; an image name that leads outside
// the folders searched is not opened, and names that lead to one file share its texture. A texture
// file that cannot be read leaves its report in info.
// The load stays within settings.costBound. The geometry's cost is set aside first; where it goes
// beyond, the load fails there as on a failure of the device (below) with the budget's refusal.
// The textures take what the geometry leaves, their names' lookups spent first, found or not: one
// that does not fit, or whose file would be one more than kMaxShapeTextureFiles, is left out
// (described, when its file could still be read), later ones that fit still load, and info names
// the first left out.
// On a failure of the device, or a texture whose data does not hold its image, the step stops,
// shape is cut back to what the walk had read before that step (shape_cut.h), onDevice keeps what
// was made before it, and the failure is returned.
ShapeError uploadShape(const d3d::Direct3DDevice8Ptr& device, const d3d::D3DCAPS8& caps,
                       const ShapeUploadSettings& settings, ShapeData& shape, DeviceShape& onDevice, QString& info);

} // namespace orbicam
