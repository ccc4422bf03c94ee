#include "viewport_model/model_test_device.h"

#include <gtest/gtest.h>

#include "support/d3d/recording_device.h"
#include "viewport/model/shape_upload.h"

namespace orbicam::test {

using namespace d3d;

Direct3DDevice8Ptr recordingDevice(std::shared_ptr<RecordingLog>* log, std::shared_ptr<D3DTestHooks>* hooksOut)
{
    std::shared_ptr<D3DTestHooks> hooks;
    Direct3DDevice8Ptr device = CreateRecordingDevice(160, 160, true, &hooks);
    if (log)
        *log = hooks->recording;
    if (hooksOut)
        *hooksOut = hooks;
    return device;
}

DeviceShape upload(const Direct3DDevice8Ptr& device, ShapeData& shape)
{
    D3DCAPS8 caps;
    device->GetDeviceCaps(&caps);
    ShapeUploadSettings settings;
    settings.loadAceFiles = false;
    DeviceShape onDevice;
    QString info;
    const ShapeError error = uploadShape(device, caps, settings, shape, onDevice, info);
    EXPECT_TRUE(error.ok()) << error.info().toStdString();
    return onDevice;
}

ShapeData testShape(const std::vector<std::pair<qint32, std::vector<TestTrilist>>>& subObjects)
{
    ShapeData shape;
    shape.matrices = {ShapeMatrix()};
    shape.matrixNames = {QStringLiteral("MAIN")};
    DistanceLevel level;
    level.selection = 100;
    level.hierarchy = {-1};
    for (size_t s = 0; s < subObjects.size(); ++s) {
        SubObject subObject;
        subObject.flags = subObjects[s].first;
        const float x = float(s);
        subObject.vertices = {{x, 0, 0, 0, 0, -1, 0, 0}, {x, 1, 0, 0, 0, -1, 0, 1}, {x, 0, 1, 0, 0, -1, 1, 0}};
        for (const TestTrilist& t : subObjects[s].second) {
            const qint32 shader = qint32(shape.shaderFlags.size());
            shape.shaderFlags.push_back(t.shaderFlags);
            qint32 vtxState = t.vtxState;
            if (vtxState < 0) {
                vtxState = qint32(shape.vtxStates.size());
                shape.vtxStates.push_back({0, t.lightMaterial});
            }
            PrimState primState;
            primState.shader = shader;
            primState.texture = t.texture;
            primState.vtxState = vtxState;
            primState.alphaTestMode = t.alphaTestMode;
            std::vector<qint32> indices;
            for (int i = 0; i < t.triangles; ++i)
                indices.insert(indices.end(), {0, 1, 2});
            subObject.appendTrilist(qint32(shape.primStates.size()), indices.data(), qint32(indices.size()));
            shape.primStates.push_back(primState);
        }
        level.subObjects.push_back(subObject);
    }
    shape.levels = {level};
    return shape;
}

} // namespace orbicam::test
