// Loading: writing fileName reads the shape, makes its folder the current one, parses it (a text
// shape converted to the binary form first), then makes its textures and buffers on the device.
#include "viewport/model/sf_model.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "platform/component/component_error.h"
#include "viewport/model/model_render.h"
#include "viewport/model/texture_upload.h"
#include "viewport/shape/shape_parse.h"
#include "viewport/shape/sim_file.h"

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
    d3d::Direct3DTexture8Ptr texture;
    const ShapeError error = orbicam::loadAce(device_, caps_, fName, uploadSettings().textures, entry, &texture, info_);
    if (!error.ok())
        pc::raise(pc::kErrInvalidCall, error.description);
    return texture;
}

ShapeUploadSettings sfModel::uploadSettings() const
{
    ShapeUploadSettings settings;
    settings.loadAceFiles = loadAceFiles_;
    settings.textures.textureSearchPath = textureSearchPath_;
    settings.textures.force16BitTexture = force16BitTexture_;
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
    onDevice_ = DeviceShape();
    shape_ = ShapeData();

    QByteArray data;
    const QString found = findSimFile(fileName_);
    const qint32 result = readFoundFile(found, fileName_, data, info_, kMaxShapeInflatedSize);
    if (result > 0)
        return;
    if (result < 0) {
        // A compressed file that zlib rejects is no shape: say so rather than leave info empty.
        info_ = inflateFailureInfo(result);
        return;
    }
    enterShapeFolder(fileName_, found);
    // The report that stands is that of the step that ended the load (the upload follows the walk's
    // order and goes only as far as the parse did, so its failure comes first); without one, that of
    // the last texture file that could not be read.
    const QString parseReport = parseShapeData(std::move(data), shape_);
    QString textureReport;
    const ShapeError uploadFailure = uploadShape(device_, caps_, uploadSettings(), shape_, onDevice_, textureReport);
    info_ = !uploadFailure.ok() ? uploadFailure.info() : !parseReport.isEmpty() ? parseReport : textureReport;
}

} // namespace orbicam
