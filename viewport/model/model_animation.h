#pragma once

// Node matrices of a shape: a node's own matrix at an animation time (node_matrices.h applies its
// ancestors). Matrices are row-vector (Direct3D) matrices: in a · b, a applies first.

#include <vector>

#include "viewport/shape/shape_data.h"

namespace orbicam {

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
};

// a · b.
ShapeMatrix multiply(const ShapeMatrix& a, const ShapeMatrix& b);
// The rotation of a unit quaternion, in the upper three rows; row 3 is (0, 0, 0, 1).
ShapeMatrix rotationMatrix(const Quaternion& q);
// Spherical linear interpolation along the shorter arc, normalised.
Quaternion slerpNormalized(const Quaternion& a, const Quaternion& b, float f);

// The two keys a controller blends at frame t, and the blend factor.
struct KeyPair {
    int first = 0;
    int second = 0;
    float factor = 0;
};

// With more keys than frameCount the keys stand for frames (key i at frame i); otherwise the keys'
// own frame numbers are searched. The controller must have a key.
KeyPair findKeys(const AnimController& controller, qint32 frameCount, float t);

// Matrix `node` of the shape at animTime (0 to 1 across the first animation; below 0, or no finite
// number, the static pose). Doors, mirrors, pantographs and wipers stay in their static pose. A node
// number outside the matrices gives the identity.
ShapeMatrix nodeMatrixAt(const ShapeData& shape, int node, float animTime);

} // namespace orbicam
