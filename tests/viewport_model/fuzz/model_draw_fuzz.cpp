// A shape file's bytes loaded as the model loads them (binary walked, text converted first) with
// buffers on a recording device, then every level drawn, still and animated, measured and queried:
// what a damaged file's tables hold (indices, states, hierarchy, keys) must never reach past them.

#include <cstddef>
#include <cstdint>

#include <QByteArray>

#include "platform/d3d/d3d8.h"
#include "platform/d3d/recording_device.h"
#include "viewport/model/model_levels.h"
#include "viewport/model/model_render.h"
#include "viewport/shape/shape_binary.h"
#include "viewport/model/shape_buffers.h"
#include "viewport/shape/shape_text.h"
#include "viewport/shape/sim_file.h"

namespace {


} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    static const d3d::Direct3DDevice8Ptr device = d3d::CreateRecordingDevice(16, 16, false);
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes), qsizetype(size));
    if (data.startsWith("SIMISA@") || data.startsWith("\xff\xfe")) {
        QByteArray inflated;
        if (orbicam::simFileData(data, inflated) != 0)
            return 0;
        data = inflated;
    }
    if (data.isEmpty())
        return 0;
    if (data.at(0) != 'J') {
        QByteArray binary;
        orbicam::TextShapeError error;
        if (!orbicam::convertTextShape(data, binary, error))
            return 0;
        data = binary;
    }
    d3d::D3DCAPS8 caps;
    device->GetDeviceCaps(&caps);
    orbicam::DeviceShapeResources resources(device, caps, orbicam::AceTextureSettings());
    orbicam::ShapeWalkSettings settings;
    settings.loadAceFiles = false;
    settings.resources = &resources;
    orbicam::ShapeData shape;
    orbicam::parseBinaryShape(data, shape, settings);

    d3d::D3DXMATRIX world;
    d3d::D3DXMatrixIdentity(&world);
    for (qint32 lod = 0; lod <= shape.numLODs() + 1; ++lod) {
        device->BeginScene();
        orbicam::drawLevel(*device, shape, world, lod, -1.0f);
        orbicam::drawLevel(*device, shape, world, lod, 0.5f);
        orbicam::drawLevel(*device, shape, world, lod, 3.0f);
        device->EndScene();
        orbicam::boundingBox(shape, lod);
        orbicam::lodPrims(shape, lod);
    }
    orbicam::releaseStateBlocks(device.get(), shape);
    return 0;
}
