#pragma once

// Devices and small shapes for the model's tests.

#include <memory>

#include "platform/d3d/d3d8.h"
#include "support/d3d/recording_log.h"
#include "support/d3d/test_hooks.h"
#include "viewport/model/device_shape.h"
#include "viewport/shape/shape_data.h"

namespace orbicam::test {

// A device that records its calls instead of drawing (no GL context needed).
d3d::Direct3DDevice8Ptr recordingDevice(std::shared_ptr<d3d::RecordingLog>* log = nullptr,
                                        std::shared_ptr<d3d::D3DTestHooks>* hooks = nullptr);

// Puts a shape's vertices and indices into device buffers, as a load does (textures are not loaded).
DeviceShape upload(const d3d::Direct3DDevice8Ptr& device, ShapeData& shape);

// One level of sub-objects (flags, trilists); each trilist draws the triangle of its sub-object's
// three vertices, whose x values are the sub-object's number, with a primitive state of its own.
struct TestTrilist {
    quint32 shaderFlags = ShaderTex | ShaderDiff;
    qint32 lightMaterial = 0;
    quint8 texture = 0;
    qint32 alphaTestMode = 0;
    qint32 vtxState = -1; // -1: one vertex state of its own
    int triangles = 1;    // the same triangle this many times
};
ShapeData testShape(const std::vector<std::pair<qint32, std::vector<TestTrilist>>>& subObjects);

} // namespace orbicam::test
