#include "viewport/model/shape_upload.h"

#include "platform/case_blind_path.h"
#include "platform/d3d/d3d8.h"
#include "viewport/model/shape_buffers.h"
#include "viewport/shape/shape_cut.h"

namespace orbicam {

using namespace d3d;

namespace {

// Each image's texture is read at its first slot; the later slots of the image share the object.
// The folders searched are listed once for all the shape's names.
ShapeError uploadTextures(const Direct3DDevice8Ptr& device, const D3DCAPS8& caps, const ShapeUploadSettings& settings,
                          ShapeData& shape, DeviceShape& onDevice, QString& info, qint32* failedSlot)
{
    platform::CaseBlindFolders folders;
    for (size_t i = 0; i < shape.slotImages.size(); ++i) {
        TextureEntry& entry = shape.textureTable[size_t(shape.slotImages[i])];
        if (size_t(entry.textureIndex) != i) {
            onDevice.textures[i] = onDevice.textures[size_t(entry.textureIndex)];
            continue;
        }
        if (!settings.loadAceFiles || !staysInsideFolder(entry.name))
            continue;
        const ShapeError error =
            loadAce(device, caps, entry.name, settings.textures, &entry, &onDevice.textures[i], info, &folders);
        if (!error.ok()) {
            *failedSlot = qint32(i);
            return error;
        }
    }
    return {};
}

} // namespace

ShapeError uploadShape(const Direct3DDevice8Ptr& device, const D3DCAPS8& caps, const ShapeUploadSettings& settings,
                       ShapeData& shape, DeviceShape& onDevice, QString& info)
{
    onDevice = DeviceShape();
    onDevice.fitTo(shape);
    qint32 failedSlot = -1;
    const ShapeError textureError = uploadTextures(device, caps, settings, shape, onDevice, info, &failedSlot);
    if (!textureError.ok()) {
        cutShapeAtTexture(shape, failedSlot);
        onDevice.fitTo(shape);
        return textureError;
    }
    for (size_t k = 0; k < shape.levels.size(); ++k) {
        for (size_t s = 0; s < shape.levels[k].subObjects.size(); ++s) {
            const SubObject& subObject = shape.levels[k].subObjects[s];
            DeviceSubObject& made = onDevice.levels[k].subObjects[s];
            HRESULT hr = createVertexBuffer(*device, subObject, &made.vertexBuffer);
            if (FAILED(hr)) {
                cutShapeAtVertices(shape, qint32(k), qint32(s));
                onDevice.fitTo(shape);
                return deviceError(hr);
            }
            for (size_t t = 0; t < subObject.trilists.size(); ++t) {
                hr = createIndexBuffer(*device, subObject.indicesOf(subObject.trilists[t]), &made.trilists[t].indexBuffer);
                if (FAILED(hr)) {
                    cutShapeAtTrilist(shape, qint32(k), qint32(s), qint32(t));
                    onDevice.fitTo(shape);
                    return deviceError(hr);
                }
            }
        }
    }
    return {};
}

} // namespace orbicam
