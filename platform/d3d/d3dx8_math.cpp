/*
 * Provides D3DX vector, matrix, quaternion and colour helpers by handing the matrices to GLM
 * without rearranging them. Each function with an out pointer computes its whole result first,
 * writes it through store or plain assignment, and returns out so that calls can nest. Matrix
 * products swap their operands when passed to GLM. Quaternion components are reordered because
 * glm::quat's constructor takes w first.
 */
#include "platform/d3d/d3dx8_math.h"

#include <cmath>
#include <cstring>

#define GLM_FORCE_DEPTH_ZERO_TO_ONE
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace d3d {

// A Direct3D matrix (row vectors, stored row by row) has the same sixteen floats in memory as the
// column-vector matrix GLM works with (stored column by column): one is the other's transpose. So
// the floats copy across unchanged, and the D3D product A · B is GLM's B * A.
namespace {
// make_mat4 fills columns from consecutive floats, so Direct3D row i becomes GLM column i.
glm::mat4 toGlm(const D3DMATRIX& m) { return glm::make_mat4(&m.m[0][0]); }

D3DXMATRIX* store(D3DXMATRIX* out, const glm::mat4& g)
{
    // The result is complete before it is copied, so out may be the same matrix as an input.
    std::memcpy(&out->m[0][0], glm::value_ptr(g), sizeof(float) * 16);
    return out;
}

glm::vec3 toGlm(const D3DXVECTOR3& v) { return {v.x, v.y, v.z}; }
// glm::quat's constructor takes w first; fromGlm puts it back last.
glm::quat toGlm(const D3DXQUATERNION& q) { return glm::quat(q.w, q.x, q.y, q.z); }
D3DXQUATERNION fromGlm(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
} // namespace

// The base is zeroed first, then every float is overwritten.
D3DXMATRIX::D3DXMATRIX(const float* sixteen) : D3DMATRIX{}
{
    std::memcpy(&m[0][0], sixteen, sizeof(float) * 16);
}

D3DXMATRIX D3DXMATRIX::operator*(const D3DXMATRIX& o) const
{
    D3DXMATRIX r;
    D3DXMatrixMultiply(&r, this, &o);
    return r;
}

bool D3DXMATRIX::operator==(const D3DXMATRIX& o) const
{
    // Exact float comparison: 0 equals -0, and a NaN makes the matrices unequal.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (m[i][j] != o.m[i][j])
                return false;
    return true;
}

// Unpacks 0xAARRGGBB: 0x80FF0000 gives r 1, g 0, b 0 and a 128/255 ≈ 0.502.
D3DXCOLOR::D3DXCOLOR(D3DCOLOR argb)
    : r(((argb >> 16) & 0xFF) / 255.0f), g(((argb >> 8) & 0xFF) / 255.0f), b((argb & 0xFF) / 255.0f),
      a(((argb >> 24) & 0xFF) / 255.0f)
{
}

D3DXMATRIX* D3DXMatrixIdentity(D3DXMATRIX* out) { return store(out, glm::mat4(1.0f)); }

bool D3DXMatrixIsIdentity(const D3DXMATRIX* m) { return toGlm(*m) == glm::mat4(1.0f); }

D3DXMATRIX* D3DXMatrixMultiply(D3DXMATRIX* out, const D3DXMATRIX* m1, const D3DXMATRIX* m2)
{
    // Swapped for GLM: with m1 a translation T and m2 a scaling S, Direct3D's p · T · S becomes S
    // * T * p, which also moves before it scales.
    return store(out, toGlm(*m2) * toGlm(*m1));
}

D3DXMATRIX* D3DXMatrixInverse(D3DXMATRIX* out, float* determinant, const D3DXMATRIX* m)
{
    const glm::mat4 g = toGlm(*m);
    const float det = glm::determinant(g);
    if (determinant)
        *determinant = det;
    // The determinant is written out before this test, so callers get it even when the matrix
    // cannot be inverted; out is then left unchanged.
    if (det == 0.0f || !std::isfinite(det))
        return nullptr;
    return store(out, glm::inverse(g));
}

D3DXMATRIX* D3DXMatrixTranspose(D3DXMATRIX* out, const D3DXMATRIX* m) { return store(out, glm::transpose(toGlm(*m))); }

D3DXMATRIX* D3DXMatrixTranslation(D3DXMATRIX* out, float x, float y, float z)
{
    // GLM puts the offset in column 3 (floats 12–14), which Direct3D reads as _41.._43, the fourth
    // row where row vectors take translation.
    return store(out, glm::translate(glm::mat4(1.0f), glm::vec3(x, y, z)));
}

D3DXMATRIX* D3DXMatrixScaling(D3DXMATRIX* out, float sx, float sy, float sz)
{
    return store(out, glm::scale(glm::mat4(1.0f), glm::vec3(sx, sy, sz)));
}

// GLM's rotation about an axis (column vectors, right-handed sense) has exactly the numbers of
// Direct3D's left-handed rotation in row-vector form.
D3DXMATRIX* D3DXMatrixRotationX(D3DXMATRIX* out, float angle)
{
    return store(out, glm::rotate(glm::mat4(1.0f), angle, glm::vec3(1, 0, 0)));
}

D3DXMATRIX* D3DXMatrixRotationY(D3DXMATRIX* out, float angle)
{
    return store(out, glm::rotate(glm::mat4(1.0f), angle, glm::vec3(0, 1, 0)));
}

D3DXMATRIX* D3DXMatrixRotationZ(D3DXMATRIX* out, float angle)
{
    return store(out, glm::rotate(glm::mat4(1.0f), angle, glm::vec3(0, 0, 1)));
}

D3DXMATRIX* D3DXMatrixRotationYawPitchRoll(D3DXMATRIX* out, float yaw, float pitch, float roll)
{
    D3DXMATRIX z, x, y;
    D3DXMatrixRotationZ(&z, roll);
    D3DXMatrixRotationX(&x, pitch);
    D3DXMatrixRotationY(&y, yaw);
    *out = z * x * y;
    return out;
}

D3DXMATRIX* D3DXMatrixRotationQuaternion(D3DXMATRIX* out, const D3DXQUATERNION* q)
{
    return store(out, glm::mat4_cast(toGlm(*q)));
}

D3DXMATRIX* D3DXMatrixLookAtLH(D3DXMATRIX* out, const D3DXVECTOR3* eye, const D3DXVECTOR3* at, const D3DXVECTOR3* up)
{
    return store(out, glm::lookAtLH(toGlm(*eye), toGlm(*at), toGlm(*up)));
}

D3DXMATRIX* D3DXMatrixOrthoLH(D3DXMATRIX* out, float width, float height, float zNear, float zFar)
{
    // Symmetric bounds about the origin: a width of 800 spans x from -400 to 400. The _ZO form
    // together with GLM_FORCE_DEPTH_ZERO_TO_ONE gives depth in 0..1.
    return store(out, glm::orthoLH_ZO(-width / 2, width / 2, -height / 2, height / 2, zNear, zFar));
}

D3DXMATRIX* D3DXMatrixPerspectiveFovLH(D3DXMATRIX* out, float fovY, float aspect, float zNear, float zFar)
{
    return store(out, glm::perspectiveLH_ZO(fovY, aspect, zNear, zFar));
}

D3DXVECTOR4* D3DXVec3Transform(D3DXVECTOR4* out, const D3DXVECTOR3* v, const D3DXMATRIX* m)
{
    // GLM's M * (x, y, z, 1) over the copied floats equals Direct3D's (x, y, z, 1) · M.
    const glm::vec4 r = toGlm(*m) * glm::vec4(v->x, v->y, v->z, 1.0f);
    *out = D3DXVECTOR4(r.x, r.y, r.z, r.w);
    return out;
}

D3DXVECTOR3* D3DXVec3TransformCoord(D3DXVECTOR3* out, const D3DXVECTOR3* v, const D3DXMATRIX* m)
{
    D3DXVECTOR4 r;
    D3DXVec3Transform(&r, v, m);
    *out = D3DXVECTOR3(r.x / r.w, r.y / r.w, r.z / r.w);
    return out;
}

D3DXVECTOR3* D3DXVec3TransformNormal(D3DXVECTOR3* out, const D3DXVECTOR3* v, const D3DXMATRIX* m)
{
    // With w = 0 the fourth row, which holds the translation, adds nothing.
    const glm::vec4 r = toGlm(*m) * glm::vec4(v->x, v->y, v->z, 0.0f);
    *out = D3DXVECTOR3(r.x, r.y, r.z);
    return out;
}

float D3DXVec3Length(const D3DXVECTOR3* v) { return glm::length(toGlm(*v)); }

D3DXVECTOR3* D3DXVec3Normalize(D3DXVECTOR3* out, const D3DXVECTOR3* v)
{
    const float len = D3DXVec3Length(v);
    *out = len > 0.0f ? D3DXVECTOR3(v->x / len, v->y / len, v->z / len) : D3DXVECTOR3(0, 0, 0);
    return out;
}

D3DXVECTOR3* D3DXVec3Subtract(D3DXVECTOR3* out, const D3DXVECTOR3* a, const D3DXVECTOR3* b)
{
    *out = *a - *b;
    return out;
}

D3DXVECTOR3* D3DXVec3Cross(D3DXVECTOR3* out, const D3DXVECTOR3* a, const D3DXVECTOR3* b)
{
    const glm::vec3 c = glm::cross(toGlm(*a), toGlm(*b));
    *out = D3DXVECTOR3(c.x, c.y, c.z);
    return out;
}

float D3DXVec3Dot(const D3DXVECTOR3* a, const D3DXVECTOR3* b) { return glm::dot(toGlm(*a), toGlm(*b)); }

D3DXQUATERNION* D3DXQuaternionIdentity(D3DXQUATERNION* out)
{
    *out = D3DXQUATERNION(0, 0, 0, 1);
    return out;
}

D3DXQUATERNION* D3DXQuaternionSlerp(D3DXQUATERNION* out, const D3DXQUATERNION* q1, const D3DXQUATERNION* q2, float t)
{
    *out = fromGlm(glm::slerp(toGlm(*q1), toGlm(*q2), t));
    return out;
}

D3DXQUATERNION* D3DXQuaternionNormalize(D3DXQUATERNION* out, const D3DXQUATERNION* q)
{
    const glm::quat g = toGlm(*q);
    const float len = glm::length(g);
    *out = len > 0.0f ? fromGlm(g / len) : D3DXQUATERNION(0, 0, 0, 0);
    return out;
}

D3DXQUATERNION* D3DXQuaternionRotationMatrix(D3DXQUATERNION* out, const D3DXMATRIX* m)
{
    *out = fromGlm(glm::quat_cast(toGlm(*m)));
    return out;
}

} // namespace d3d
