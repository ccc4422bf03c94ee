#pragma once

// The pieces of the shape walk that shape_binary.cpp calls: each reads at a token position and
// throws ShapeWalkFailure on damaged data.

#include <QtGlobal>

#include "viewport/shape_data.h"
#include "viewport/shape_token_reader.h"

namespace orbicam {

// Reads distance level k, starting at the distance_level token's content, into level.
void parseDistanceLevel(const ShapeTokenReader& reader, qint64 at, qint32 k, const ShapeData& model,
                        DistanceLevel& level, ShapeResources* resources);

// Reads the first animation, starting at the animations token; returns nothing but fills model.
void parseAnimations(const ShapeTokenReader& reader, const TokenHeader& animations, ShapeData& model);

} // namespace orbicam
