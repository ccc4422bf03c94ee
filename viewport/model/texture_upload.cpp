#include "viewport/model/texture_upload.h"

#include <QFile>

#include <algorithm>

#include "platform/d3d/d3d8.h"
#include "viewport/model/shape_buffers.h"
#include "viewport/shape/sim_file.h"

namespace orbicam {

using namespace d3d;

namespace {

struct TextureSize {
    UINT width = 0;
    UINT height = 0;
};

TextureSize textureSize(const D3DCAPS8& caps, const AceImage& image)
{
    const bool powerOfTwo = (caps.TextureCaps & D3DPTEXTURECAPS_POW2) != 0;
    return {UINT(aceTextureSide(image.width, powerOfTwo)), UINT(aceTextureSide(image.height, powerOfTwo))};
}

// A failure that ends a shape's load, naming the texture.
ShapeError textureFailure(HRESULT hr, const QString& fName, const QString& why)
{
    ShapeError error = deviceError(hr);
    error.description += QStringLiteral(" Texture %1").arg(fName);
    if (!why.isEmpty())
        error.description += QStringLiteral(": ") + why;
    return error;
}

} // namespace

D3DFORMAT chooseTextureFormat(const Direct3DDevice8Ptr& device, D3DFORMAT wanted)
{
    Direct3D8Ptr direct3d;
    D3DDISPLAYMODE mode{};
    if (FAILED(device->GetDirect3D(&direct3d)) || !direct3d ||
        FAILED(direct3d->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode)))
        return D3DFMT_A4R4G4B4;
    const auto accepts = [&](D3DFORMAT format) {
        return SUCCEEDED(direct3d->CheckDeviceFormat(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, mode.Format, 0,
                                                     D3DRTYPE_TEXTURE, format));
    };
    if (accepts(wanted))
        return wanted;
    if (accepts(D3DFMT_A8R8G8B8))
        return D3DFMT_A8R8G8B8;
    return D3DFMT_A4R4G4B4;
}

D3DFORMAT aceTextureFormat(const Direct3DDevice8Ptr& device, const AceImage& image, bool force16BitTexture)
{
    if (image.source == AceSource::Dxt1)
        return chooseTextureFormat(device, D3DFMT_DXT1);
    if (force16BitTexture)
        return image.channels == 5 ? D3DFMT_A4R4G4B4 : D3DFMT_A1R5G5B5;
    return chooseTextureFormat(device, D3DFMT_A8R8G8B8);
}

QString aceTextureSizeProblem(const D3DCAPS8& caps, const AceImage& image)
{
    const TextureSize size = textureSize(caps, image);
    if (size.width <= caps.MaxTextureWidth && size.height <= caps.MaxTextureHeight)
        return {};
    return QStringLiteral("a texture of %1 × %2 pixels is larger than the device's largest (%3 × %4)")
        .arg(size.width)
        .arg(size.height)
        .arg(caps.MaxTextureWidth)
        .arg(caps.MaxTextureHeight);
}

HRESULT createAceTexture(const Direct3DDevice8Ptr& device, const D3DCAPS8& caps, QByteArray data, AceImage image,
                         bool force16BitTexture, Direct3DTexture8Ptr* texture)
{
    texture->reset();
    // A huge image costs four bytes a pixel once decoded: a size the device refuses is refused first.
    if (!aceTextureSizeProblem(caps, image).isEmpty())
        return D3DERR_INVALIDCALL;
    const D3DFORMAT format = aceTextureFormat(device, image, force16BitTexture);
    // The top image as the levels are filled from it: the DXT1 blocks as they stand in the data for
    // a texture that keeps DXT1, else the decoded pixels.
    const bool blocks = format == D3DFMT_DXT1 && image.source == AceSource::Dxt1;
    if (!blocks) {
        decodeAcePixels(data, image);
        data = QByteArray();
    }
    const void* source = blocks ? static_cast<const void*>(data.constData() + image.blocksAt) : image.bgra.constData();
    const D3DFORMAT sourceFormat = blocks ? D3DFMT_DXT1 : D3DFMT_A8R8G8B8;
    const UINT pitch = blocks ? UINT(dxt1RowPitch(image.width)) : UINT(image.width) * 4;

    const TextureSize size = textureSize(caps, image);
    Direct3DTexture8Ptr created;
    HRESULT hr = device->CreateTexture(size.width, size.height, kAceTextureLevels, 0, format, D3DPOOL_MANAGED, &created);
    if (FAILED(hr))
        return hr;
    // Every level is filtered from the whole top image.
    const RECT rect{0, 0, LONG(image.width), LONG(image.height)};
    const DWORD levels = created->GetLevelCount();
    for (DWORD level = 0; level < levels; ++level) {
        Direct3DSurface8Ptr surface;
        hr = created->GetSurfaceLevel(level, &surface);
        if (SUCCEEDED(hr))
            hr = D3DXLoadSurfaceFromMemory(surface, nullptr, nullptr, source, sourceFormat, pitch, nullptr, &rect,
                                           D3DX_FILTER_TRIANGLE, 0);
        if (FAILED(hr))
            return hr;
    }
    *texture = std::move(created);
    return D3D_OK;
}

ShapeError loadAce(const Direct3DDevice8Ptr& device, const D3DCAPS8& caps, const QString& fName,
                   const AceTextureSettings& settings, TextureEntry* entry, Direct3DTexture8Ptr* texture,
                   QString& info, platform::CaseBlindFolders* folders)
{
    texture->reset();
    const QString path = findAceFile(fName, settings.textureSearchPath, folders);
    if (path.isEmpty())
        return {};
    QFile file;
    if (openSimFile(file, path, path, info) != 0)
        return {};
    return loadAceFile(device, caps, fName, path, file, settings.force16BitTexture, entry, texture, info);
}

ShapeError loadAceFile(const Direct3DDevice8Ptr& device, const D3DCAPS8& caps, const QString& fName,
                       const QString& path, QFile& file, bool force16BitTexture, TextureEntry* entry,
                       Direct3DTexture8Ptr* texture, QString& info, ShapeBudget* budget)
{
    texture->reset();
    // With a budget, the file's data may take no more than the room left beside it.
    const qint64 room = budget ? std::min(budget->dataRoom(file.size()), kMaxInflatedSize) : kMaxInflatedSize;
    if (room == 0) {
        budget->leaveOut(fName);
        return {};
    }
    QByteArray data;
    // A file that cannot be read leaves readFile's report in info; one whose stream zlib refuses
    // leaves info as it was. Either way there is no texture, and a shape's load goes on without it.
    const qint32 read = readSimFile(file, path, data, info, room);
    if (budget) {
        budget->spend(textureReadNanoseconds(data.size()));
        if (read == kFileTooLarge && room < kMaxInflatedSize)
            budget->leaveOut(fName);
    }
    if (read != 0)
        return {};
    const AceImage image = readAceImage(data);
    if (image.status == AceStatus::Refused)
        return {};
    if (entry && !image.description.isEmpty()) {
        entry->description = image.description;
        entry->width = image.width;
        entry->height = image.height;
    }
    if (image.status == AceStatus::Damaged)
        return textureFailure(D3DXERR_INVALIDDATA, fName, image.error);
    // A size the device refuses ends the load below, budget or not.
    const QString sizeProblem = aceTextureSizeProblem(caps, image);
    if (budget && sizeProblem.isEmpty()) {
        const TextureSize size = textureSize(caps, image);
        const TextureCost cost = textureCost(image, data.size(), aceTextureFormat(device, image, force16BitTexture),
                                             size.width, size.height, kAceTextureLevels);
        if (!budget->take(cost.kept, cost.passingBytes, cost.sentBytes)) {
            budget->leaveOut(fName);
            return {};
        }
    }
    const HRESULT hr = createAceTexture(device, caps, std::move(data), image, force16BitTexture, texture);
    if (FAILED(hr))
        return textureFailure(hr, fName, sizeProblem);
    return {};
}

} // namespace orbicam
