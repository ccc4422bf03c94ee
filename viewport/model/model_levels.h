#pragma once

// Figures of a shape's distance levels. Levels count from 1 here, as the model's members count them;
// the bounding box counts from 0.

#include "viewport/shape/shape_data.h"

namespace orbicam {

// The level numbered `lod` from 1, or nullptr outside 1 … numLODs.
const DistanceLevel* levelFromOne(const ShapeData& shape, qint32 lod);

float lodRange(const ShapeData& shape, qint32 lod);
qint32 lodPolys(const ShapeData& shape, qint32 lod);
// Trilists of the level's sub-objects.
qint32 lodPrims(const ShapeData& shape, qint32 lod);

struct BoundingBox {
    float minX = 9999, minY = 9999, minZ = 9999;
    float maxX = -9999, maxY = -9999, maxZ = -9999;
};

// The node matrix matrix-index of a primitive state's vertex state, or -1 when either index is
// outside its table.
int nodeOfPrimState(const ShapeData& shape, qint32 primState);

// The bounds of level `lod` (from 0) in the static pose, each vertex of each trilist moved by its node
// matrix with ancestors; the world matrix does not apply. Outside the levels: 9999 and -9999.
BoundingBox boundingBox(const ShapeData& shape, qint32 lod);

} // namespace orbicam
