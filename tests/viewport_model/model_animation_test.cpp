// Node matrices: key search, interpolation, static nodes and the walk up the hierarchy.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "viewport/model/model_animation.h"
#include "viewport/model/node_matrices.h"

namespace orbicam {
namespace {

ShapeMatrix translation(float x, float y, float z)
{
    ShapeMatrix m;
    m.m[3][0] = x;
    m.m[3][1] = y;
    m.m[3][2] = z;
    return m;
}

AnimController controller(qint32 type, std::vector<AnimKey> keys)
{
    return AnimController{type, std::move(keys)};
}

void expectMatrix(const ShapeMatrix& got, const ShapeMatrix& want)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(got.m[r][c], want.m[r][c], 1e-5) << "row " << r << " column " << c;
}

TEST(KeySearch, PicksKeysAndFactor)
{
    const AnimController threeKeys = controller(24, {{0}, {1}, {2}});
    const AnimController sparse = controller(21, {{0}, {10}});
    const AnimController late = controller(21, {{5}, {10}});
    const AnimController sameFrame = controller(21, {{4}, {4}, {8}});
    struct Case {
        const char* what;
        const AnimController& keys;
        qint32 frameCount;
        float t;
        KeyPair want;
    } cases[] = {
        // More keys than frames: the keys stand for frames.
        {"keys as frames, whole", threeKeys, 2, 1.0f, {1, 2, 0.0f}},
        {"keys as frames, between", threeKeys, 2, 1.5f, {1, 2, 0.5f}},
        {"keys as frames, end", threeKeys, 2, 2.0f, {2, 2, 0.0f}},
        // Otherwise the frames are searched.
        {"search, middle", sparse, 10, 5.0f, {0, 1, 0.5f}},
        {"search, on the last key", sparse, 10, 10.0f, {1, 1, 0.0f}},
        {"search, before the first key", late, 10, 2.0f, {0, 1, -0.6f}},
        {"search, two keys on one frame", sameFrame, 10, 2.0f, {0, 1, 0.0f}},
    };
    for (const Case& c : cases) {
        const KeyPair got = findKeys(c.keys, c.frameCount, c.t);
        EXPECT_EQ(got.first, c.want.first) << c.what;
        EXPECT_EQ(got.second, c.want.second) << c.what;
        EXPECT_FLOAT_EQ(got.factor, c.want.factor) << c.what;
    }
}

TEST(Slerp, HalfWayIsHalfTheAngleAlongTheShorterArc)
{
    const float s = std::sqrt(0.5f);
    const Quaternion identity{0, 0, 0, 1};
    const Quaternion quarterTurnY{0, s, 0, s};
    const Quaternion negatedQuarterTurnY{0, -s, 0, -s};
    const float angle = float(M_PI) / 8; // half of 45 degrees
    for (const Quaternion& to : {quarterTurnY, negatedQuarterTurnY}) {
        const Quaternion q = slerpNormalized(identity, to, 0.5f);
        const float sign = q.w < 0 ? -1.0f : 1.0f;
        EXPECT_NEAR(sign * q.y, std::sin(angle), 1e-6);
        EXPECT_NEAR(sign * q.w, std::cos(angle), 1e-6);
    }
    // Keys that are not unit length give a unit result.
    const Quaternion q = slerpNormalized({0, 0, 0, 2}, {0, 0, 0, 2}, 0.3f);
    EXPECT_NEAR(q.w, 1.0f, 1e-6);
}

TEST(NodeMatrix, LinearPositionMovesTheTranslationRowOnly)
{
    ShapeData shape;
    ShapeMatrix start = rotationMatrix({0, 0, std::sqrt(0.5f), std::sqrt(0.5f)});
    start.m[3][0] = 7;
    shape.matrices = {start};
    shape.frameCount = 10;
    AnimKey from{0, 0, 2, 4};
    AnimKey to{10, 10, 4, 8};
    shape.animNodes = {AnimNode{QStringLiteral("ARM"), {controller(kLinearPosController, {from, to})}, false}};

    ShapeMatrix want = start;
    want.m[3][0] = 5;
    want.m[3][1] = 3;
    want.m[3][2] = 6;
    expectMatrix(nodeMatrixAt(shape, 0, 0.5f), want);
    // Below 0 the static pose.
    expectMatrix(nodeMatrixAt(shape, 0, -1.0f), start);
}

TEST(NodeMatrix, RotationReplacesTheUpperRowsAndKeepsTheTranslation)
{
    ShapeData shape;
    shape.matrices = {translation(1, 2, 3)};
    shape.frameCount = 2;
    const float s = std::sqrt(0.5f);
    // Three keys for two frames: at time 0.5 key 1 holds.
    shape.animNodes = {AnimNode{QStringLiteral("WHEEL"),
                                {controller(24, {{0, 0, 0, 0, 1}, {1, 0, s, 0, s}, {2, 0, 1, 0, 0}})}, false}};
    ShapeMatrix want = rotationMatrix({0, s, 0, s});
    want.m[3][0] = 1;
    want.m[3][1] = 2;
    want.m[3][2] = 3;
    expectMatrix(nodeMatrixAt(shape, 0, 0.5f), want);
    // A quarter turn about y takes x to -z in row-vector form.
    EXPECT_NEAR(want.m[0][2], -1.0f, 1e-6);
}

TEST(NodeMatrix, StaysStaticWhereTheAnimationDoesNotApply)
{
    ShapeData shape;
    shape.matrices = {translation(1, 0, 0), translation(2, 0, 0), translation(3, 0, 0)};
    shape.frameCount = 10;
    const AnimController move = controller(kLinearPosController, {{0, 9, 9, 9}, {10, 9, 9, 9}});
    shape.animNodes = {AnimNode{QStringLiteral("DOORLEFT"), {move}, true}, AnimNode{QStringLiteral("BARE"), {}, false},
                       AnimNode{QStringLiteral("EMPTYKEYS"), {controller(21, {})}, false}};
    for (int node = 0; node < 3; ++node)
        for (float time : {0.0f, 0.5f, 1.0f})
            expectMatrix(nodeMatrixAt(shape, node, time), shape.matrices[size_t(node)]);

    // Without frames, or for a node beyond the animation nodes, the static matrix too.
    shape.animNodes[0].notTimeAnimated = false;
    shape.frameCount = 0;
    expectMatrix(nodeMatrixAt(shape, 0, 0.5f), shape.matrices[0]);
    shape.frameCount = 10;
    shape.animNodes.resize(1);
    expectMatrix(nodeMatrixAt(shape, 2, 0.5f), shape.matrices[2]);
    // A node number outside the matrices: the identity.
    expectMatrix(nodeMatrixAt(shape, 3, 0.5f), ShapeMatrix());
}

TEST(NodeMatrix, AncestorsApplyUpToButNotIncludingNodeZero)
{
    ShapeData shape;
    shape.matrices = {translation(100, 0, 0), translation(0, 1, 0), translation(0, 0, 2), translation(0, 0, 40)};
    const std::vector<qint32> hierarchy{-1, 0, 1, 2};
    expectMatrix(NodeMatrices(shape, hierarchy, -1).composed(3), translation(0, 1, 42));
    expectMatrix(NodeMatrices(shape, hierarchy, -1).composed(0), translation(100, 0, 0));
    // Order: the node first, then its parent (a · b applies a first).
    ShapeMatrix turn = rotationMatrix({0, std::sqrt(0.5f), 0, std::sqrt(0.5f)});
    shape.matrices[1] = turn;
    expectMatrix(NodeMatrices(shape, hierarchy, -1).composed(2), multiply(translation(0, 0, 2), turn));
}

TEST(NodeMatrix, AnyParentOfZeroOrBelowIsARootAndOneOutsideTheMatricesEndsTheWalk)
{
    ShapeData shape;
    shape.matrices = {translation(100, 0, 0), translation(0, 1, 0), translation(0, 0, 2)};
    const struct {
        const char* what;
        std::vector<qint32> hierarchy;
        ShapeMatrix node2;
    } cases[] = {
        {"a root whose parent is -2", {-2, -2, 1}, translation(0, 1, 2)},
        {"a root whose parent is the lowest number", {-1, std::numeric_limits<qint32>::min(), 1}, translation(0, 1, 2)},
        {"a parent beyond the matrices", {-1, 3, 1}, translation(0, 1, 2)},
        {"a parent far beyond them", {-1, 1, std::numeric_limits<qint32>::max()}, translation(0, 0, 2)},
    };
    for (const auto& c : cases)
        expectMatrix(NodeMatrices(shape, c.hierarchy, -1).composed(2), c.node2);
}

// The plain walk up, one node at a time: the reference the shared composition
// must match, damaged hierarchies included.
ShapeMatrix walkUp(const ShapeData& shape, const std::vector<qint32>& hierarchy, int node, float animTime)
{
    ShapeMatrix result = nodeMatrixAt(shape, node, animTime);
    size_t steps = 0;
    qint32 parent = size_t(node) < hierarchy.size() ? hierarchy[size_t(node)] : -1;
    while (parent > 0 && parent < shape.numMatrices() && steps++ < hierarchy.size()) {
        result = multiply(result, nodeMatrixAt(shape, parent, animTime));
        parent = size_t(parent) < hierarchy.size() ? hierarchy[size_t(parent)] : -1;
    }
    return result;
}

// Nodes turned a quarter about alternating axes and moved by whole units: every product is exact, so
// the matrices must agree to the bit whatever order they are multiplied in.
TEST(NodeMatrix, ComposedOnceEachTheyMatchAWalkUpPerNode)
{
    ShapeData shape;
    for (int n = 0; n < 9; ++n) {
        ShapeMatrix m;
        m.m[0][0] = m.m[1][1] = m.m[2][2] = 0;
        const int a = n % 3, b = (n + 1) % 3, c = (n + 2) % 3;
        m.m[a][b] = 1;
        m.m[b][a] = -1;
        m.m[c][c] = 1;
        m.m[3][0] = float(n);
        m.m[3][1] = float(2 * n - 5);
        m.m[3][2] = 1;
        shape.matrices.push_back(m);
    }
    // Nodes 4 and 6 move in time.
    shape.frameCount = 4;
    shape.animNodes.resize(7);
    shape.animNodes[4].controllers = {controller(kLinearPosController, {{0, 0, 0, 0}, {4, 8, 4, 16}})};
    shape.animNodes[6].controllers = {controller(kLinearPosController, {{0, 4, 4, 4}, {2, 0, 0, 0}, {4, 8, 8, 8}})};
    const struct {
        const char* what;
        std::vector<qint32> hierarchy;
    } cases[] = {
        {"a tree", {-1, 0, 1, 2, 1, 4, 5, 0, 7}},
        {"a chain", {-1, 0, 1, 2, 3, 4, 5, 6, 7}},
        {"two nodes that are each other's parent, with nodes hanging below", {-1, 2, 1, 2, 3, 4, 1, -1, 6}},
        {"a node its own parent", {-1, 1, 1, 2, 0, 3, 8, 6, 7}},
        {"a loop of five through every other node", {-1, 8, 3, 5, 2, 7, 0, 4, 6}},
        {"a loop and a short hierarchy", {-1, 3, 1, 2, 3}},
        {"parents outside the matrices", {-1, 9, 1, -7, 3, 100, 5, 6, 0}},
    };
    for (const auto& c : cases)
        for (const float time : {-1.0f, 0.0f, 0.25f, 0.5f, 1.0f}) {
            NodeMatrices composed(shape, c.hierarchy, time);
            // Nodes asked for out of order, each more than once.
            for (const int node : {8, 3, 0, 5, 5, 1, 2, 4, 6, 7, 8, 9, -1}) {
                const ShapeMatrix got = composed.composed(node);
                const ShapeMatrix want = walkUp(shape, c.hierarchy, node, time);
                EXPECT_EQ(0, std::memcmp(&got, &want, sizeof got))
                    << c.what << ", node " << node << ", time " << time;
            }
        }
}

// Times that are no finite number, or whose frame is none, once cast a key index from NaN.
TEST(NodeMatrix, TimesThatAreNoNumberGiveTheStaticPose)
{
    ShapeData shape;
    shape.matrices = {translation(1, 2, 3)};
    shape.frameCount = 2;
    // More keys than frames: the keys stand for frames and the time picks one by its whole part.
    shape.animNodes = {AnimNode{QStringLiteral("WHEELS1"),
                                {controller(kLinearPosController, {{0, 7, 7, 7}, {1, 8, 8, 8}, {2, 9, 9, 9}})},
                                false}};
    expectMatrix(nodeMatrixAt(shape, 0, 0.5f), translation(8, 8, 8));
    for (float time : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                       -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::max()})
        expectMatrix(nodeMatrixAt(shape, 0, time), translation(1, 2, 3));
    const KeyPair pair = findKeys(shape.animNodes[0].controllers[0], 2, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(pair.first, 0);
    EXPECT_EQ(pair.second, 1);
}

} // namespace
} // namespace orbicam
