#include "viewport/shape/shape_binary_parts.h"

#include <algorithm>

namespace orbicam {
namespace {

constexpr qint64 kKeyValues = 4;

// Parts that move only on demand, never with the animation clock.
bool isNotTimeAnimated(const QString& name)
{
    static const char* const kPrefixes[] = {"DOOR", "MIRR", "PANT", "WIPE"};
    const QString head = name.left(4);
    return std::any_of(std::begin(kPrefixes), std::end(kPrefixes),
                       [&](const char* prefix) { return head == QLatin1String(prefix); });
}

AnimKey readKey(TokenCursor token)
{
    AnimKey key;
    key.frame = token.readInt();
    // A position key holds three values, rotations four or more; never read past the key.
    float* const into[kKeyValues] = {&key.x, &key.y, &key.z, &key.w};
    const qint64 values = std::clamp<qint64>(token.bytesLeft() / 4, 0, kKeyValues);
    for (qint64 i = 0; i < values; ++i)
        *into[i] = token.readFloat();
    return key;
}

// Every controller but linear_pos rotates; its id says which it is.
AnimController readController(TokenCursor token)
{
    AnimController controller;
    controller.type = token.id();
    const qint32 n = token.readCount();
    controller.keys.reserve(size_t(n));
    token.forEachElement(n, kAnyToken, [&](TokenCursor key) { controller.keys.push_back(readKey(key)); });
    return controller;
}

void readNode(TokenCursor token, AnimNode& node)
{
    node.name = token.label().toUpper();
    node.notTimeAnimated = isNotTimeAnimated(node.name);
    TokenCursor controllers = token.next(kControllersId);
    const qint32 n = controllers.readCount();
    node.controllers.reserve(size_t(n));
    controllers.forEachElement(n, kAnyToken, [&](TokenCursor controller) {
        node.controllers.push_back(readController(controller));
    });
}

} // namespace

void parseAnimations(TokenCursor animations, ShapeData& shape)
{
    if (animations.readInt() <= 0)
        return;
    TokenCursor animation = animations.next(kAnimationId);
    shape.frameCount = animation.readInt();
    shape.frameRate = animation.readInt();
    TokenCursor nodes = animation.next(kAnimNodesId);
    const qint32 n = nodes.readCount();
    shape.animNodes.reserve(size_t(n));
    nodes.forEachElement(n, kAnimNodeId, [&](TokenCursor node) {
        shape.animNodes.emplace_back();
        readNode(node, shape.animNodes.back());
    });
}

} // namespace orbicam
