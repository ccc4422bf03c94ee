#include "viewport/model/texture_upload.h"

#include "platform/d3d/d3d8.h"
#include "viewport/shape/sim_file.h"

namespace orbicam {

using namespace d3d;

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

HRESULT createAceTexture(const Direct3DDevice8Ptr& device, const D3DCAPS8& caps, const AceImage& image,
                         bool force16BitTexture, Direct3DTexture8Ptr* texture)
{
    texture->reset();
    const bool powerOfTwo = (caps.TextureCaps & D3DPTEXTURECAPS_POW2) != 0;
    const UINT width = UINT(aceTextureSide(image.width, powerOfTwo));
    const UINT height = UINT(aceTextureSide(image.height, powerOfTwo));
    Direct3DTexture8Ptr created;
    HRESULT hr = device->CreateTexture(width, height, kAceTextureLevels, 0,
                                       aceTextureFormat(device, image, force16BitTexture), D3DPOOL_MANAGED, &created);
    if (FAILED(hr))
        return hr;
    // Every level is filtered from the whole top image; DXT1 blocks were decoded with it.
    const RECT source{0, 0, LONG(image.width), LONG(image.height)};
    const DWORD levels = created->GetLevelCount();
    for (DWORD level = 0; level < levels; ++level) {
        Direct3DSurface8Ptr surface;
        hr = created->GetSurfaceLevel(level, &surface);
        if (SUCCEEDED(hr))
            hr = D3DXLoadSurfaceFromMemory(surface, nullptr, nullptr, image.bgra.constData(), D3DFMT_A8R8G8B8,
                                           UINT(image.width) * 4, nullptr, &source, D3DX_FILTER_TRIANGLE, 0);
        if (FAILED(hr))
            return hr;
    }
    *texture = std::move(created);
    return D3D_OK;
}

HRESULT loadAce(const Direct3DDevice8Ptr& device, const D3DCAPS8& caps, const QString& fName,
                const AceTextureSettings& settings, TextureEntry* entry, Direct3DTexture8Ptr* texture)
{
    texture->reset();
    const QString path = findAceFile(fName, settings.textureSearchPath);
    QByteArray data;
    QString info;
    if (path.isEmpty() || readFile(path, data, info) != 0)
        return D3D_OK;
    const AceImage image = decodeAce(data);
    if (image.status != AceStatus::Decoded)
        return D3D_OK;
    if (entry) {
        entry->description = image.description;
        entry->width = image.width;
        entry->height = image.height;
    }
    return createAceTexture(device, caps, image, settings.force16BitTexture, texture);
}

} // namespace orbicam
