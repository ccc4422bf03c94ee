// Loading: writing fileName reads the shape, makes its folder the current one, and walks the binary
// form (a text shape converted to it first), reading each distinct texture on the way.
#include "viewport/model/sf_model.h"

#include <QDir>
#include <algorithm>
#include <QFileInfo>

#include "platform/component/component_error.h"
#include "viewport/model/model_render.h"
#include "viewport/shape/shape_binary.h"
#include "viewport/model/shape_buffers.h"
#include "viewport/shape/shape_text.h"
#include "viewport/shape/sim_file.h"
#include "viewport/model/texture_upload.h"

namespace orbicam {

namespace pc = platform::component;

namespace {

// "Path not found", as the system numbers it.
constexpr int kErrPathNotFound = 76;

bool isFolderSeparator(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

// Makes the folder of `path` (the name as the host wrote it; `found` the existing file it names)
// the process's current folder, when the name holds a folder at all.
void enterShapeFolder(const QString& path, const QString& found)
{
    if (std::none_of(path.begin(), path.end(), isFolderSeparator))
        return;
    const QString folder = QFileInfo(found).absolutePath();
    if (!QDir::setCurrent(folder))
        pc::raise(kErrPathNotFound, QStringLiteral("Path not found: %1").arg(QDir::toNativeSeparators(folder)));
}

} // namespace

qint32 sfModel::readFile(const QString& fName, QByteArray& bData)
{
    return orbicam::readFile(fName, bData, info_);
}

d3d::Direct3DTexture8Ptr sfModel::loadAce(const QString& fName, qint32 doNotUse)
{
    if (!device_)
        pc::raise(pc::kErrObjectNotSet, QStringLiteral("The model has no device: set d3dd first."));
    TextureEntry* entry = doNotUse >= 0 && doNotUse < shape_.numTextures() ? &shape_.textureTable[size_t(doNotUse)]
                                                                           : nullptr;
    TextureSlot slot;
    const d3d::HRESULT hr = orbicam::loadAce(device_, caps_, fName, textureSettings(), entry, &slot);
    if (d3d::FAILED(hr))
        pc::raise(pc::kErrInvalidCall, d3d::DXGetErrorDescription8(hr));
    return slot ? slot->texture() : d3d::Direct3DTexture8Ptr();
}

AceTextureSettings sfModel::textureSettings() const
{
    AceTextureSettings settings;
    settings.textureSearchPath = textureSearchPath_;
    settings.force16BitTexture = force16BitTexture_;
    return settings;
}

void sfModel::fileName(const QString& path)
{
    fileName_ = path;
    info_.clear();
    loadShapeFile();
}

void sfModel::loadShapeFile()
{
    if (!device_)
        pc::raise(pc::kErrObjectNotSet, QStringLiteral("The model has no device: set d3dd before fileName."));
    device_->GetDeviceCaps(&caps_);

    // The new file replaces everything of the old one, blocks on the device first.
    releaseStateBlocks();
    shape_ = ShapeData();

    QByteArray data;
    const qint32 result = readFile(fileName_, data);
    if (result > 0)
        return;
    if (result < 0) {
        // A compressed file that zlib rejects is no shape: say so rather than leave info empty.
        info_ = inflateFailureInfo(result);
        return;
    }
    enterShapeFolder(fileName_, findSimFile(fileName_));
    loadShapeData(data);
}

void sfModel::loadShapeData(QByteArray& data)
{
    DeviceShapeResources resources(device_, caps_, textureSettings());
    ShapeWalkSettings settings;
    settings.loadAceFiles = loadAceFiles_;
    settings.resources = &resources;

    if (!data.isEmpty() && data.at(0) == 'J') {
        const ShapeError error = parseBinaryShape(data, shape_, settings);
        if (!error.ok())
            info_ = error.info();
        return;
    }
    if (!hasTextShapeSignature(data)) {
        info_ = QLatin1String(kInvalidShapeFormat);
        return;
    }
    QByteArray binary;
    TextShapeError textError;
    if (!convertTextShape(data, binary, textError)) {
        info_ = QStringLiteral("Error %1 - %2").arg(textError.number).arg(textError.description);
        return;
    }
    data.clear(); // the text is no longer needed; large shapes hold megabytes of it
    const ShapeError error = parseBinaryShape(binary, shape_, settings);
    if (!error.ok())
        info_ = error.info();
}

} // namespace orbicam
