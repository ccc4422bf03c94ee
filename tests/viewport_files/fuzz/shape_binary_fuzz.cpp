// Binary shape data through the walk, with resources that accept everything. A whole simulator
// file (a real .s) is read first; other input is taken as the data that readFile gives.

#include <cstddef>
#include <cstdint>

#include <QByteArray>

#include "viewport/shape/shape_binary.h"
#include "viewport/shape/sim_file.h"

namespace {

class AcceptingResources : public orbicam::ShapeResources {
public:
    orbicam::ShapeError loadTexture(const QString&, orbicam::TextureEntry&, orbicam::TextureSlot&) override
    {
        return {};
    }
    orbicam::ShapeError createVertexBuffer(orbicam::SubObject& subObject) override
    {
        // What the device is handed must be what was read.
        for (const orbicam::ModelVertex& v : subObject.vertices)
            sum_ += v.x;
        return {};
    }
    orbicam::ShapeError createIndexBuffer(orbicam::Trilist& trilist) override
    {
        for (quint16 index : trilist.indices)
            sum_ += index;
        return {};
    }

private:
    double sum_ = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes), qsizetype(size));
    if (data.startsWith("SIMISA@")) {
        QByteArray inflated;
        if (orbicam::simFileData(data, inflated) != 0)
            return 0;
        data = inflated;
    }
    AcceptingResources resources;
    orbicam::ShapeWalkSettings settings;
    settings.resources = &resources;
    orbicam::ShapeData model;
    orbicam::parseBinaryShape(data, model, settings);
    return 0;
}
