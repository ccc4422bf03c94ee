/*
 * Builds matrices through the device's D3DX helpers: each function fills a D3DX matrix and copies
 * its sixteen floats into a Matrix4, and the product copies both operands out, multiplies them and
 * copies the result back in.
 */
#include "app/converter/scene_matrix.h"

#include <cstring>

#include "platform/d3d/d3dx8_math.h"

namespace converter {
namespace {

// The byte copies below rely on this; a change to either layout stops the build here.
static_assert(sizeof(d3d::D3DXMATRIX) == sizeof(Matrix4), "both are sixteen singles row by row");

Matrix4 FromD3DX(const d3d::D3DXMATRIX& m)
{
    Matrix4 out;
    std::memcpy(out.data(), &m, sizeof(out));
    return out;
}

d3d::D3DXMATRIX ToD3DX(const Matrix4& m)
{
    d3d::D3DXMATRIX out;
    std::memcpy(&out, m.data(), sizeof(m));
    return out;
}

} // namespace

Matrix4 Identity()
{
    d3d::D3DXMATRIX m;
    // Each D3DX call returns the pointer it was given, so the filled matrix is read back through
    // it.
    return FromD3DX(*d3d::D3DXMatrixIdentity(&m));
}

Matrix4 RotationX(float angle)
{
    d3d::D3DXMATRIX m;
    return FromD3DX(*d3d::D3DXMatrixRotationX(&m, angle));
}

Matrix4 RotationY(float angle)
{
    d3d::D3DXMATRIX m;
    return FromD3DX(*d3d::D3DXMatrixRotationY(&m, angle));
}

Matrix4 RotationZ(float angle)
{
    d3d::D3DXMATRIX m;
    return FromD3DX(*d3d::D3DXMatrixRotationZ(&m, angle));
}

Matrix4 Translation(float x, float y, float z)
{
    d3d::D3DXMATRIX m;
    return FromD3DX(*d3d::D3DXMatrixTranslation(&m, x, y, z));
}

Matrix4 operator*(const Matrix4& a, const Matrix4& b)
{
    const d3d::D3DXMATRIX first = ToD3DX(a), second = ToD3DX(b);
    d3d::D3DXMATRIX product;
    return FromD3DX(*d3d::D3DXMatrixMultiply(&product, &first, &second));
}

} // namespace converter
