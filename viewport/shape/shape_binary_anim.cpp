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

AnimKey readKey(const ShapeTokenReader& reader, const TokenHeader& token)
{
    AnimKey key;
    key.frame = reader.int32(token.content);
    // A position key holds three values, rotations four or more; never read past the key.
    const qint64 values = std::clamp<qint64>((token.end - token.content - 4) / 4, 0, kKeyValues);
    float* into[kKeyValues] = {&key.x, &key.y, &key.z, &key.w};
    for (qint64 i = 0; i < values; ++i)
        *into[i] = reader.float32(token.content + 4 + 4 * i);
    return key;
}

AnimController readController(const ShapeTokenReader& reader, const TokenHeader& token)
{
    AnimController controller;
    controller.type = token.id;
    const qint32 n = reader.count(token.content, kMinTokenSize, token.end);
    controller.keys.reserve(n);
    qint64 p = token.content + 4;
    for (qint32 i = 0; i < n; ++i) {
        const TokenHeader key = reader.header(p, token.end);
        controller.keys.push_back(readKey(reader, key));
        p = key.end;
    }
    return controller;
}

void readNode(const ShapeTokenReader& reader, const TokenHeader& token, AnimNode& node)
{
    node.name = reader.label(token).toUpper();
    node.notTimeAnimated = isNotTimeAnimated(node.name);
    const TokenHeader controllers = reader.header(token.content, token.end);
    const qint32 n = reader.count(controllers.content, kMinTokenSize, controllers.end);
    node.controllers.reserve(n);
    qint64 p = controllers.content + 4;
    for (qint32 i = 0; i < n; ++i) {
        const TokenHeader controller = reader.header(p, controllers.end);
        node.controllers.push_back(readController(reader, controller));
        p = controller.end;
    }
}

} // namespace

void parseAnimations(const ShapeTokenReader& reader, const TokenHeader& animations, ShapeData& model)
{
    if (reader.int32(animations.content) <= 0)
        return;
    const TokenHeader animation = reader.header(animations.content + 4, animations.end);
    model.frameCount = reader.int32(animation.content);
    model.frameRate = reader.int32(animation.content + 4);
    const TokenHeader nodes = reader.header(animation.content + 8, animation.end);
    const qint32 n = reader.count(nodes.content, kMinTokenSize, nodes.end);
    model.animNodes.reserve(n);
    qint64 p = nodes.content + 4;
    for (qint32 i = 0; i < n; ++i) {
        const TokenHeader node = reader.header(p, nodes.end);
        model.animNodes.emplace_back();
        readNode(reader, node, model.animNodes.back());
        p = node.end;
    }
}

} // namespace orbicam
