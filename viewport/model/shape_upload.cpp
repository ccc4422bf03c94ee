#include "viewport/model/shape_upload.h"

#include <QFileInfo>
#include <QHash>

#include "platform/case_blind_path.h"
#include "platform/d3d/d3d8.h"
#include "viewport/model/shape_buffers.h"
#include "viewport/shape/shape_cut.h"

namespace orbicam {

using namespace d3d;

namespace {

// Each image's texture is read at its first slot; the later slots of the image share the object.
// The folders searched are listed once for all the shape's names. Images whose names lead to one
// file (./x.ace, X.ACE, .\x.ace …) share that file's texture too: each would otherwise hold the whole
// decoded image again. Their entries are described as the first one was.
ShapeError uploadTextures(const Direct3DDevice8Ptr& device, const D3DCAPS8& caps, const ShapeUploadSettings& settings,
                          ShapeData& shape, DeviceShape& onDevice, QString& info, qint32* failedSlot)
{
    platform::CaseBlindFolders folders;
    QHash<QString, size_t> slotOfFile; // the file, as the system names it → the slot that read it
    for (size_t i = 0; i < shape.slotImages.size(); ++i) {
        TextureEntry& entry = shape.textureTable[size_t(shape.slotImages[i])];
        if (size_t(entry.textureIndex) != i) {
            onDevice.textures[i] = onDevice.textures[size_t(entry.textureIndex)];
            continue;
        }
        if (!settings.loadAceFiles || !staysInsideFolder(entry.name))
            continue;
        const QString path = findAceFile(entry.name, settings.textures.textureSearchPath, &folders);
        if (path.isEmpty())
            continue; // no file: the slot stays empty, as loadAce would leave it
        const QString canonical = QFileInfo(path).canonicalFilePath();
        const QString file = canonical.isEmpty() ? path : canonical;
        const auto read = slotOfFile.constFind(file);
        if (read != slotOfFile.constEnd()) {
            onDevice.textures[i] = onDevice.textures[*read];
            const TextureEntry& first = shape.textureTable[size_t(shape.slotImages[*read])];
            entry.description = first.description;
            entry.width = first.width;
            entry.height = first.height;
            continue;
        }
        slotOfFile.insert(file, i);
        const ShapeError error =
            loadAceFile(device, caps, entry.name, path, settings.textures.force16BitTexture, &entry,
                        &onDevice.textures[i], info);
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
