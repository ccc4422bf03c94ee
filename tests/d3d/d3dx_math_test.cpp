// D3DX matrices, vectors and quaternions keep Direct3D's row-vector, left-handed numbers.

#include "platform/d3d/d3dx8_math.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace d3d;

void expectMatrix(const D3DXMATRIX& m, const float (&rows)[16])
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(m.m[i / 4][i % 4], rows[i], 1e-5) << "element _" << i / 4 + 1 << i % 4 + 1;
}

TEST(D3DXMath, RotationsHaveDirect3DsRows)
{
    const float a = 0.3f, c = std::cos(a), s = std::sin(a);
    D3DXMATRIX m;
    expectMatrix(*D3DXMatrixRotationX(&m, a), {1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1});
    expectMatrix(*D3DXMatrixRotationY(&m, a), {c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1});
    expectMatrix(*D3DXMatrixRotationZ(&m, a), {c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    expectMatrix(*D3DXMatrixTranslation(&m, 1, 2, 3), {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1});
    D3DXQUATERNION q(0, 0, std::sin(a / 2), std::cos(a / 2));
    expectMatrix(*D3DXMatrixRotationQuaternion(&m, &q), {c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
}

TEST(D3DXMath, ProductsApplyTheLeftMatrixFirst)
{
    D3DXMATRIX t, r;
    D3DXMatrixTranslation(&t, 1, 0, 0);
    D3DXMatrixRotationZ(&r, D3DX_PI / 2);
    const D3DXVECTOR3 origin(0, 0, 0);
    D3DXVECTOR3 out;
    const D3DXMATRIX tr = t * r;
    D3DXVec3TransformCoord(&out, &origin, &tr);
    EXPECT_NEAR(out.x, 0, 1e-6);
    EXPECT_NEAR(out.y, 1, 1e-6);
    D3DXMATRIX product;
    D3DXMatrixMultiply(&product, &r, &t);
    D3DXVec3TransformCoord(&out, &origin, &product);
    EXPECT_NEAR(out.x, 1, 1e-6);
    EXPECT_NEAR(out.y, 0, 1e-6);

    // The sun's direction at noon, latitude 50: (-1, 0, 0) · RotZ(π/2) · RotX(-λ).
    const float lambda = 50 * D3DX_PI / 180;
    D3DXMATRIX z, x;
    D3DXMatrixRotationZ(&z, D3DX_PI / 2);
    D3DXMatrixRotationX(&x, -lambda);
    const D3DXMATRIX sun = z * x;
    const D3DXVECTOR3 west(-1, 0, 0);
    D3DXVec3TransformCoord(&out, &west, &sun);
    EXPECT_NEAR(out.x, 0, 1e-5);
    EXPECT_NEAR(out.y, -0.6428f, 1e-4);
    EXPECT_NEAR(out.z, 0.7660f, 1e-4);
}

TEST(D3DXMath, CameraAndProjectionsAreLeftHanded)
{
    D3DXMATRIX m;
    const D3DXVECTOR3 eye(0, 0, -10), at(0, 0, 0), up(0, 1, 0);
    D3DXMatrixLookAtLH(&m, &eye, &at, &up);
    expectMatrix(m, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 10, 1});
    const D3DXVECTOR3 eye2(10, 0, 0);
    D3DXMatrixLookAtLH(&m, &eye2, &at, &up);
    D3DXVECTOR3 p, q(0, 0, 1);
    D3DXVec3TransformCoord(&p, &q, &m); // looking along -x with y up, +z is on the right
    EXPECT_NEAR(p.x, 1, 1e-6);
    EXPECT_NEAR(p.z, 10, 1e-6);

    expectMatrix(*D3DXMatrixOrthoLH(&m, 4, 2, 1, 11), {0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0.1f, 0, 0, 0, -0.1f, 1});
    expectMatrix(*D3DXMatrixPerspectiveFovLH(&m, D3DX_PI / 2, 2, 1, 101),
                 {0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1.01f, 1, 0, 0, -1.01f, 0});
}

TEST(D3DXMath, VectorsQuaternionsAndInverse)
{
    const D3DXVECTOR3 v(3, 0, 4);
    EXPECT_FLOAT_EQ(D3DXVec3Length(&v), 5);
    D3DXVECTOR3 n;
    D3DXVec3Normalize(&n, &v);
    EXPECT_FLOAT_EQ(n.z, 0.8f);
    const D3DXVECTOR3 zero(0, 0, 0);
    D3DXVec3Normalize(&n, &zero);
    EXPECT_EQ(n, zero);

    const float half = std::sin(D3DX_PI / 4);
    const D3DXQUATERNION identity, quarter(0, 0, half, half), opposite(0, 0, -half, -half);
    D3DXQUATERNION mid, midOther;
    D3DXQuaternionSlerp(&mid, &identity, &quarter, 0.5f);
    D3DXQuaternionSlerp(&midOther, &identity, &opposite, 0.5f); // the same rotation: the shorter arc
    EXPECT_NEAR(std::fabs(mid.z), std::sin(D3DX_PI / 8), 1e-5);
    EXPECT_NEAR(std::fabs(midOther.z), std::sin(D3DX_PI / 8), 1e-5);
    D3DXQUATERNION scaled(0, 0, 3, 4), unit;
    D3DXQuaternionNormalize(&unit, &scaled);
    EXPECT_FLOAT_EQ(unit.w, 0.8f);

    D3DXMATRIX m, inverse, product, id;
    D3DXMatrixRotationYawPitchRoll(&m, 0.3f, 0.2f, 0.1f);
    ASSERT_NE(D3DXMatrixInverse(&inverse, nullptr, &m), nullptr);
    D3DXMatrixMultiply(&product, &m, &inverse);
    D3DXMatrixIdentity(&id);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(product.m[i / 4][i % 4], id.m[i / 4][i % 4], 1e-5);
    D3DXMATRIX singular;
    EXPECT_EQ(D3DXMatrixInverse(&inverse, nullptr, &singular), nullptr);

    EXPECT_EQ(D3DCOLOR_COLORVALUE(0, 0, 0.2f, 1), 0xFF000033u);
    EXPECT_EQ(D3DCOLOR(D3DXCOLOR(2, -1, 0.5f, 1)), 0xFFFF0080u);
}

} // namespace
