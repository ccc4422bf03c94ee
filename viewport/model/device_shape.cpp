#include "viewport/model/device_shape.h"

namespace orbicam {

void DeviceShape::fitTo(const ShapeData& shape)
{
    textures.resize(shape.slotImages.size());
    levels.resize(shape.levels.size());
    for (size_t k = 0; k < levels.size(); ++k) {
        const std::vector<SubObject>& subObjects = shape.levels[k].subObjects;
        levels[k].subObjects.resize(subObjects.size());
        for (size_t s = 0; s < subObjects.size(); ++s)
            levels[k].subObjects[s].trilists.resize(subObjects[s].trilists.size());
    }
}

} // namespace orbicam
