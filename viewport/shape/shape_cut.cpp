#include "viewport/shape/shape_cut.h"

namespace orbicam {
namespace {

// The animations follow the distance levels.
void dropAnimation(ShapeData& shape)
{
    shape.frameCount = 0;
    shape.frameRate = 0;
    shape.animNodes.clear();
}

// The walk had counted every level before it read the first: the levels after `level` stay, empty.
SubObject& keepLevelsUpTo(ShapeData& shape, qint32 level, qint32 subObject)
{
    dropAnimation(shape);
    for (size_t k = size_t(level) + 1; k < shape.levels.size(); ++k)
        shape.levels[k] = DistanceLevel();
    std::vector<SubObject>& subObjects = shape.levels[size_t(level)].subObjects;
    subObjects.resize(size_t(subObject) + 1);
    return subObjects.back();
}

} // namespace

void cutShapeAtTexture(ShapeData& shape, qint32 slot)
{
    shape.slotImages.resize(size_t(slot));
    for (TextureEntry& entry : shape.textureTable)
        if (entry.textureIndex > slot)
            entry = TextureEntry();
    shape.vtxStates.clear();
    shape.primStates.clear();
    shape.levels.clear();
    dropAnimation(shape);
}

void cutShapeAtVertices(ShapeData& shape, qint32 level, qint32 subObject)
{
    SubObject& cut = keepLevelsUpTo(shape, level, subObject);
    cut.trilists.clear();
    cut.indices.clear();
    cut.primitiveCount = 0;
}

void cutShapeAtTrilist(ShapeData& shape, qint32 level, qint32 subObject, qint32 trilist)
{
    SubObject& cut = keepLevelsUpTo(shape, level, subObject);
    cut.trilists.resize(size_t(trilist) + 1);
    const Trilist& last = cut.trilists.back();
    cut.indices.resize(size_t(last.firstIndex) + size_t(last.indexCount));
}

} // namespace orbicam
