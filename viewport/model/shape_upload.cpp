#include "viewport/model/shape_upload.h"

#include <QFile>

#include <functional>
#include <map>
#include <optional>
#include <utility>

#include <sys/stat.h>

#include "platform/case_blind_path.h"
#include "platform/d3d/d3d8.h"
#include "viewport/model/shape_buffers.h"
#include "viewport/shape/shape_cut.h"
#include "viewport/shape/sim_file.h"

namespace orbicam {

using namespace d3d;

namespace {

// The file itself, whatever name leads to it: its device and inode. None when it cannot be asked.
std::optional<std::pair<dev_t, ino_t>> fileIdentity(const QFile& file)
{
    struct stat status {};
    if (::fstat(file.handle(), &status) != 0)
        return std::nullopt;
    return std::make_pair(status.st_dev, status.st_ino);
}

// Each image's texture is read at its first slot; the later slots of the image share the object.
// Every name is looked up in folders listed once for all of them, and the lookups are spent on the
// budget whatever they find. Images whose names lead to one file (./x.ace, X.ACE, .\x.ace, a link …)
// share that file's texture too: each would otherwise hold the whole decoded image again; a file is
// opened once, to read it or, for a link, to know it. Their entries are described as the first one
// was. The textures together stay within the budget; the report of the first left out stands over
// those of files that could not be read.
ShapeError uploadTextures(const Direct3DDevice8Ptr& device, const D3DCAPS8& caps, const ShapeUploadSettings& settings,
                          ShapeData& shape, DeviceShape& onDevice, ShapeBudget& budget, QString& info,
                          qint32* failedSlot)
{
    platform::CaseBlindFolders folders;
    std::map<QString, size_t> slotOfPath;                 // the path found → the slot that read it
    std::map<std::pair<dev_t, ino_t>, size_t> slotOfFile; // the file → the slot that read it
    const auto share = [&](size_t i, size_t read) {
        onDevice.textures[i] = onDevice.textures[read];
        TextureEntry& entry = shape.textureTable[size_t(shape.slotImages[i])];
        const TextureEntry& first = shape.textureTable[size_t(shape.slotImages[read])];
        entry.description = first.description;
        entry.width = first.width;
        entry.height = first.height;
    };
    for (size_t i = 0; i < shape.slotImages.size(); ++i) {
        TextureEntry& entry = shape.textureTable[size_t(shape.slotImages[i])];
        if (size_t(entry.textureIndex) != i) {
            onDevice.textures[i] = onDevice.textures[size_t(entry.textureIndex)];
            continue;
        }
        if (!settings.loadAceFiles || !staysInsideFolder(entry.name))
            continue;
        // Once the budget is spent, names are looked up only in the folders already listed, and a
        // name that none of them holds may have been left out.
        const bool spent = budget.spent();
        if (spent)
            folders.stopListing();
        const QString path = findAceFile(entry.name, settings.textures.textureSearchPath, &folders);
        budget.lookedUp(folders.work());
        if (path.isEmpty()) {
            if (spent)
                budget.leaveOut(entry.name);
            continue; // no file: the slot stays empty, as loadAce would leave it
        }
        if (const auto read = slotOfPath.find(path); read != slotOfPath.end()) {
            share(i, read->second);
            continue;
        }
        // A file is opened while the budget has room to read it, and no more of them than a shape may open.
        if (spent) {
            budget.leaveOut(entry.name);
            continue;
        }
        if (!budget.openFile()) {
            budget.leaveOut(entry.name, ShapeBudget::LeftOut::Files);
            continue;
        }
        QFile file;
        if (openSimFile(file, path, path, info) != 0)
            continue;
        const auto identity = fileIdentity(file);
        const auto read = identity ? slotOfFile.find(*identity) : slotOfFile.end();
        if (read != slotOfFile.end()) {
            share(i, read->second);
            slotOfPath.emplace(path, read->second);
            continue;
        }
        if (identity)
            slotOfFile.emplace(*identity, i);
        slotOfPath.emplace(path, i);
        const ShapeError error = loadAceFile(device, caps, entry.name, path, file, settings.textures.force16BitTexture,
                                             &entry, &onDevice.textures[i], info, &budget);
        if (!error.ok()) {
            *failedSlot = qint32(i);
            return error;
        }
    }
    if (!budget.textureReport().isEmpty())
        info = budget.textureReport();
    return {};
}

// Where the geometry stops fitting the budget, in the order the walk reads it: a sub-object's
// vertices (trilist -1), or one of its trilists. None when it all fits.
struct GeometryStop {
    qint32 level = -1;
    qint32 subObject = -1;
    qint32 trilist = -1;

    bool at(size_t k, size_t s, qint32 t) const { return qint32(k) == level && qint32(s) == subObject && t == trilist; }
};

// Takes the geometry's cost from the budget, up to where it stops fitting.
std::optional<GeometryStop> takeGeometry(const ShapeData& shape, ShapeBudget& budget)
{
    for (size_t k = 0; k < shape.levels.size(); ++k) {
        for (size_t s = 0; s < shape.levels[k].subObjects.size(); ++s) {
            const SubObject& subObject = shape.levels[k].subObjects[s];
            if (!budget.take(vertexBufferCost(subObject)))
                return GeometryStop{qint32(k), qint32(s), -1};
            for (size_t t = 0; t < subObject.trilists.size(); ++t)
                if (!budget.take(trilistCost(subObject.trilists[t])))
                    return GeometryStop{qint32(k), qint32(s), qint32(t)};
        }
    }
    return std::nullopt;
}

} // namespace

ShapeError uploadShape(const Direct3DDevice8Ptr& device, const D3DCAPS8& caps, const ShapeUploadSettings& settings,
                       ShapeData& shape, DeviceShape& onDevice, QString& info)
{
    onDevice = DeviceShape();
    onDevice.fitTo(shape);
    ShapeBudget budget(settings.costBound);
    // The shape's geometry is set aside first: the textures take what it leaves.
    const std::optional<GeometryStop> stop = takeGeometry(shape, budget);
    qint32 failedSlot = -1;
    const ShapeError textureError = uploadTextures(device, caps, settings, shape, onDevice, budget, info, &failedSlot);
    if (!textureError.ok()) {
        cutShapeAtTexture(shape, failedSlot);
        onDevice.fitTo(shape);
        return textureError;
    }
    // A step that cannot be taken ends the load there, the shape cut as the walk would have left it.
    const auto end = [&](ShapeError error, const std::function<void()>& cut) {
        cut();
        onDevice.fitTo(shape);
        return error;
    };
    for (size_t k = 0; k < shape.levels.size(); ++k) {
        for (size_t s = 0; s < shape.levels[k].subObjects.size(); ++s) {
            const SubObject& subObject = shape.levels[k].subObjects[s];
            DeviceSubObject& made = onDevice.levels[k].subObjects[s];
            const auto cutAtVertices = [&] { cutShapeAtVertices(shape, qint32(k), qint32(s)); };
            if (stop && stop->at(k, s, -1))
                return end(budget.geometryRefusal(), cutAtVertices);
            HRESULT hr = createVertexBuffer(*device, subObject, &made.vertexBuffer);
            if (FAILED(hr))
                return end(deviceError(hr), cutAtVertices);
            for (size_t t = 0; t < subObject.trilists.size(); ++t) {
                const auto cutAtTrilist = [&] { cutShapeAtTrilist(shape, qint32(k), qint32(s), qint32(t)); };
                if (stop && stop->at(k, s, qint32(t)))
                    return end(budget.geometryRefusal(), cutAtTrilist);
                hr = createIndexBuffer(*device, subObject.indicesOf(subObject.trilists[t]), &made.trilists[t].indexBuffer);
                if (FAILED(hr))
                    return end(deviceError(hr), cutAtTrilist);
            }
        }
    }
    return {};
}

} // namespace orbicam
