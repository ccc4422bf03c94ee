// A shape file's bytes loaded as the model loads them (parsed, binary or text, then its buffers made
// on a recording device), then every level drawn, still, animated and at times that are no number,
// measured and queried: what a damaged file's tables hold (indices, states, hierarchy, keys) must
// never reach past them.
//
// Input that starts with "ace:" also loads textures: a 32-bit little-endian length n follows, then n
// bytes that become the file tex.ace (the name the seed shapes give their image, and any case of
// it) in a folder of its own, made current; the shape's bytes come after.

#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <limits>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include "platform/d3d/d3d8.h"
#include "support/d3d/recording_device.h"
#include "viewport/model/model_levels.h"
#include "viewport/model/model_render.h"
#include "viewport/model/shape_upload.h"
#include "viewport/shape/shape_parse.h"
#include "viewport/shape/sim_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    static const d3d::Direct3DDevice8Ptr device = d3d::CreateRecordingDevice(16, 16, false);
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes), qsizetype(size));
    orbicam::ShapeUploadSettings settings;
    settings.loadAceFiles = false;
    if (data.startsWith("ace:") && data.size() >= 8) {
        static QTemporaryDir folder;
        static const bool made = folder.isValid() && QDir::setCurrent(folder.path());
        if (!made)
            return 0;
        const quint32 length = qFromLittleEndian<quint32>(data.constData() + 4);
        const QByteArray texture = data.mid(8, qsizetype(std::min<quint32>(length, quint32(data.size() - 8))));
        QFile file(QStringLiteral("tex.ace"));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(texture) != texture.size())
            return 0;
        file.close();
        data = data.mid(8 + texture.size());
        settings.loadAceFiles = true;
    }
    if (data.startsWith("SIMISA@") || data.startsWith("\xff\xfe")) {
        QByteArray inflated;
        if (orbicam::simFileData(data, inflated) != 0)
            return 0;
        data = inflated;
    }
    orbicam::ShapeData shape;
    orbicam::parseShapeData(data, shape);
    d3d::D3DCAPS8 caps;
    device->GetDeviceCaps(&caps);
    orbicam::DeviceShape onDevice;
    QString info;
    orbicam::uploadShape(device, caps, settings, shape, onDevice, info);

    d3d::D3DXMATRIX world;
    d3d::D3DXMatrixIdentity(&world);
    for (qint32 lod = 0; lod <= shape.numLODs() + 1; ++lod) {
        device->BeginScene();
        orbicam::drawLevel(*device, shape, onDevice, world, lod, -1.0f);
        orbicam::drawLevel(*device, shape, onDevice, world, lod, 0.5f);
        orbicam::drawLevel(*device, shape, onDevice, world, lod, 3.0f);
        orbicam::drawLevel(*device, shape, onDevice, world, lod, std::numeric_limits<float>::quiet_NaN());
        orbicam::drawLevel(*device, shape, onDevice, world, lod, std::numeric_limits<float>::infinity());
        device->EndScene();
        orbicam::boundingBox(shape, lod);
        orbicam::lodPrims(shape, lod);
    }
    orbicam::releaseStateBlocks(device.get(), onDevice);
    return 0;
}
