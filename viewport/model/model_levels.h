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

// The primitive state a trilist is drawn with, or nullptr when it is not drawn: its primitive state,
// that state's shader or vertex state, or the vertex state's matrix lies outside its table, or an
// index names no vertex of the sub-object (or one that 16 bits cannot hold), or its indices lie
// outside the sub-object's index array. A shape's references
// are checked here, where drawing follows them, so that one bad trilist leaves the rest drawn.
const PrimState* drawablePrimState(const ShapeData& shape, const SubObject& subObject, const Trilist& trilist);

// The bounds of level `lod` (from 0) in the static pose, each vertex of each drawable trilist moved
// by its node matrix with ancestors; the world matrix does not apply. Outside the levels: 9999 and
// -9999.
BoundingBox boundingBox(const ShapeData& shape, qint32 lod);

} // namespace orbicam
