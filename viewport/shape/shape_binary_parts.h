#pragma once

// The pieces of the shape walk that shape_binary.cpp calls, and the token ids it reads by (the
// numbers of the token names of the text form). Each piece reads the content of its token through
// a cursor and throws ShapeWalkFailure on damaged data.

#include <QtGlobal>

#include "viewport/shape/shape_data.h"
#include "viewport/shape/shape_token_cursor.h"

namespace orbicam {

enum ShapeTokenId : quint16 {
    kPointId = 2,
    kVectorId = 3,
    kNormalsId = 5,
    kPointsId = 7,
    kUVPointId = 8,
    kUVPointsId = 9,
    kColoursId = 11,
    kImageId = 13,
    kImagesId = 14,
    kTextureId = 15,
    kTexturesId = 16,
    kLightMaterialsId = 18,
    kControllersId = 25,
    kAnimNodeId = 26,
    kAnimNodesId = 27,
    kAnimationId = 28,
    kAnimationsId = 29,
    kLodControlsId = 31,
    kLodControlId = 32,
    kDistanceLevelsHeaderId = 33,
    kDistanceLevelHeaderId = 34,
    kDlevelSelectionId = 35,
    kDistanceLevelsId = 36,
    kDistanceLevelId = 37,
    kSubObjectsId = 38,
    kSubObjectId = 39,
    kSubObjectHeaderId = 40,
    kVtxStateId = 46,
    kVtxStatesId = 47,
    kVertexId = 48,
    kVertexUVsId = 49,
    kVerticesId = 50,
    kVertexSetsId = 52,
    kPrimitivesId = 53,
    kPrimStateId = 54,
    kPrimStatesId = 55,
    kPrimStateIdxId = 56,
    kIndexedTrilistId = 60,
    kTexIdxsId = 61,
    kVertexIdxsId = 63,
    kMatrixId = 65,
    kMatricesId = 66,
    kHierarchyId = 67,
    kVolumesId = 68,
    kVolSphereId = 69,
    kShapeHeaderId = 70,
    kShapeId = 71,
    kShaderNamesId = 72,
    kTextureFilterNamesId = 74,
    kSortVectorsId = 76,
    kLightModelCfgsId = 79,
    kNamedShaderId = 129,
};

// Reads a distance_level token's content into level.
void parseDistanceLevel(TokenCursor distanceLevel, const ShapeData& shape, DistanceLevel& level);

// Reads the first animation of an animations token's content into shape.
void parseAnimations(TokenCursor animations, ShapeData& shape);

} // namespace orbicam
