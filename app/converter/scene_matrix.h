#pragma once

#include <array>

// 4 x 4 single-precision matrices kept row by row as the device takes them: a point is a row
// vector p and is transformed as p * M, so in A * B the transform A applies first. Rotations are
// the left-handed ones of the device; the device's D3DX helpers make them.
namespace converter {

using Matrix4 = std::array<float, 16>;

Matrix4 Identity();
Matrix4 RotationX(float angle);
Matrix4 RotationY(float angle);
Matrix4 RotationZ(float angle);
Matrix4 Translation(float x, float y, float z);
Matrix4 operator*(const Matrix4& a, const Matrix4& b);

} // namespace converter
