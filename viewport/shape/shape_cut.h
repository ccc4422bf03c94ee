#pragma once

// A parsed shape cut back to what the walk had read when it came to one of the steps that the
// device takes after the walk: a texture loaded at its image's first texture slot, a vertex buffer
// made after its sub-object's vertices, an index buffer after its trilist. When the device refuses
// such a step, the model holds what it would hold had the walk itself stopped there.

#include <QtGlobal>

#include "viewport/shape/shape_data.h"

namespace orbicam {

// The texture of slot `slot` was being made: the slots before it stay, and the entries that they or
// `slot` name; nothing after the textures.
void cutShapeAtTexture(ShapeData& shape, qint32 slot);

// The vertices of sub-object `subObject` of level `level` were read; nothing after them.
void cutShapeAtVertices(ShapeData& shape, qint32 level, qint32 subObject);

// Trilist `trilist` of that sub-object was read; nothing after it.
void cutShapeAtTrilist(ShapeData& shape, qint32 level, qint32 subObject, qint32 trilist);

} // namespace orbicam
