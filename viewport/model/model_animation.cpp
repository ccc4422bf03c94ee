#include "viewport/model/model_animation.h"

#include <cmath>

namespace orbicam {

ShapeMatrix multiply(const ShapeMatrix& a, const ShapeMatrix& b)
{
    ShapeMatrix r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            r.m[row][col] = a.m[row][0] * b.m[0][col] + a.m[row][1] * b.m[1][col] + a.m[row][2] * b.m[2][col] +
                            a.m[row][3] * b.m[3][col];
    return r;
}

ShapeMatrix rotationMatrix(const Quaternion& q)
{
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    ShapeMatrix r;
    r.m[0][0] = 1 - 2 * (yy + zz);
    r.m[0][1] = 2 * (xy + wz);
    r.m[0][2] = 2 * (xz - wy);
    r.m[1][0] = 2 * (xy - wz);
    r.m[1][1] = 1 - 2 * (xx + zz);
    r.m[1][2] = 2 * (yz + wx);
    r.m[2][0] = 2 * (xz + wy);
    r.m[2][1] = 2 * (yz - wx);
    r.m[2][2] = 1 - 2 * (xx + yy);
    return r;
}

Quaternion slerpNormalized(const Quaternion& a, const Quaternion& b, float f)
{
    float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    float sign = 1;
    if (dot < 0) {
        sign = -1;
        dot = -dot;
    }
    float wa = 1 - f;
    float wb = f * sign;
    // Nearly equal keys: sin θ would vanish, and the straight blend is as good.
    if (dot < 0.9999f) {
        const float theta = std::acos(dot);
        const float s = std::sin(theta);
        wa = std::sin((1 - f) * theta) / s;
        wb = std::sin(f * theta) / s * sign;
    }
    Quaternion r{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w};
    const float length = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w);
    if (length > 0 && std::isfinite(length)) {
        r.x /= length;
        r.y /= length;
        r.z /= length;
        r.w /= length;
    }
    return r;
}

KeyPair findKeys(const AnimController& controller, qint32 frameCount, float t)
{
    const int last = int(controller.keys.size()) - 1;
    KeyPair pair;
    if (qint64(controller.keys.size()) > frameCount) {
        // Keys as frames. Times outside 0 to 1 would index past the keys: they hold the end key, and
        // a time that is no number holds the first.
        const float whole = std::trunc(t);
        int i = !(whole > 0) ? 0 : whole >= float(last) ? last : int(whole);
        pair.first = i;
        pair.factor = t - float(i);
        pair.second = i < last ? i + 1 : last;
        return pair;
    }
    int i = last;
    while (i > 0 && float(controller.keys[size_t(i)].frame) > t)
        --i;
    pair.first = i;
    pair.second = i;
    if (i < last) {
        pair.second = i + 1;
        const float span = float(controller.keys[size_t(i + 1)].frame) - float(controller.keys[size_t(i)].frame);
        // Two keys on one frame: the first one holds, rather than a division by zero.
        pair.factor = span != 0 ? (t - float(controller.keys[size_t(i)].frame)) / span : 0;
    }
    return pair;
}

namespace {

void applyController(ShapeMatrix& matrix, const AnimController& controller, qint32 frameCount, float t)
{
    if (controller.keys.empty())
        return;
    const KeyPair pair = findKeys(controller, frameCount, t);
    const AnimKey& a = controller.keys[size_t(pair.first)];
    const AnimKey& b = controller.keys[size_t(pair.second)];
    const float f = pair.factor;
    if (controller.type == kLinearPosController) {
        matrix.m[3][0] = a.x + (b.x - a.x) * f;
        matrix.m[3][1] = a.y + (b.y - a.y) * f;
        matrix.m[3][2] = a.z + (b.z - a.z) * f;
        return;
    }
    const ShapeMatrix rotation = rotationMatrix(slerpNormalized({a.x, a.y, a.z, a.w}, {b.x, b.y, b.z, b.w}, f));
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            matrix.m[row][col] = rotation.m[row][col];
}

} // namespace

ShapeMatrix nodeMatrixAt(const ShapeData& shape, int node, float animTime)
{
    if (node < 0 || node >= shape.numMatrices())
        return ShapeMatrix();
    ShapeMatrix matrix = shape.matrices[size_t(node)];
    // A time that is no finite number (or whose frame is none) has no point in the animation.
    const float t = float(shape.frameCount) * animTime;
    if (!(animTime >= 0) || !std::isfinite(t) || shape.frameCount < 1 || node >= int(shape.animNodes.size()))
        return matrix;
    const AnimNode& animNode = shape.animNodes[size_t(node)];
    if (animNode.notTimeAnimated)
        return matrix;
    for (const AnimController& controller : animNode.controllers)
        applyController(matrix, controller, shape.frameCount, t);
    return matrix;
}

} // namespace orbicam
