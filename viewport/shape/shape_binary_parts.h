#pragma once

// The pieces of the shape walk that shape_binary.cpp calls: each reads at a token position and
// throws ShapeWalkFailure on damaged data.

#include <QtGlobal>

#include "viewport/shape/shape_data.h"
#include "viewport/shape/shape_token_reader.h"

namespace orbicam {

// Reads distance level k (its distance_level token) into level.
void parseDistanceLevel(const ShapeTokenReader& reader, const TokenHeader& distanceLevel, qint32 k,
                        const ShapeData& model, DistanceLevel& level, ShapeResources* resources);

// Reads the first animation of the animations token into model.
void parseAnimations(const ShapeTokenReader& reader, const TokenHeader& animations, ShapeData& model);

} // namespace orbicam
