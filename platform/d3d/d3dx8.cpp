#include "platform/d3d/d3dx8.h"

#include "platform/d3d/device8.h"
#include "platform/d3d/image_file.h"
#include "platform/d3d/pixel_formats.h"
#include "platform/d3d/resources8.h"
#include "platform/d3d/surface_load.h"
#include "platform/regular_file.h"

#include <QSaveFile>

namespace d3d {

namespace {
// Image files larger than this are not read.
constexpr qint64 kLargestImageFile = 256LL << 20;

UINT nextPowerOfTwo(UINT v)
{
    UINT p = 1;
    while (p < v)
        p <<= 1;
    return p;
}

} // namespace

HRESULT D3DXCreateTextureFromImage(const Direct3DDevice8Ptr& device, const QImage& picture, bool alpha,
                                   Direct3DTexture8Ptr* texture)
{
    if (!texture)
        return D3DERR_INVALIDCALL;
    texture->reset();
    if (!device)
        return D3DERR_INVALIDCALL;
    if (picture.isNull() || picture.format() != QImage::Format_ARGB32)
        return D3DXERR_INVALIDDATA;
    D3DCAPS8 caps;
    device->GetDeviceCaps(&caps);
    UINT width = static_cast<UINT>(picture.width()), height = static_cast<UINT>(picture.height());
    if (caps.TextureCaps & D3DPTEXTURECAPS_POW2) {
        width = nextPowerOfTwo(width);
        height = nextPowerOfTwo(height);
    }
    // Larger pictures are scaled down to what the device takes.
    // A record that takes no texture at all (a maximum of 0) ends at 1 x 1, which CreateTexture refuses.
    while ((width > caps.MaxTextureWidth || height > caps.MaxTextureHeight) && (width > 1 || height > 1)) {
        width = std::max(1u, width / 2);
        height = std::max(1u, height / 2);
    }
    Direct3DTexture8Ptr created;
    HRESULT hr = device->CreateTexture(width, height, 0, 0, alpha ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8,
                                       D3DPOOL_MANAGED, &created);
    if (FAILED(hr))
        return hr;
    // Every level is filtered from the whole picture.
    const RECT whole{0, 0, picture.width(), picture.height()};
    for (UINT level = 0; level < created->GetLevelCount(); ++level) {
        Direct3DSurface8Ptr surface;
        hr = created->GetSurfaceLevel(level, &surface);
        if (SUCCEEDED(hr))
            hr = D3DXLoadSurfaceFromMemory(surface, nullptr, nullptr, picture.constBits(), D3DFMT_A8R8G8B8,
                                           static_cast<UINT>(picture.bytesPerLine()), nullptr, &whole,
                                           D3DX_FILTER_TRIANGLE, 0);
        if (FAILED(hr))
            return hr;
    }
    *texture = created;
    return D3D_OK;
}

HRESULT D3DXCreateTextureFromFileInMemory(const Direct3DDevice8Ptr& device, const QByteArray& bytes,
                                          Direct3DTexture8Ptr* texture)
{
    if (!texture)
        return D3DERR_INVALIDCALL;
    texture->reset();
    if (!device)
        return D3DERR_INVALIDCALL;
    bool alpha = false;
    const QImage picture = DecodeImageFile(bytes, &alpha);
    return D3DXCreateTextureFromImage(device, picture, alpha, texture);
}

HRESULT D3DXLoadImageFile(const QString& path, QImage* picture, bool* hasAlpha)
{
    if (!picture || path.isEmpty())
        return D3DERR_INVALIDCALL;
    *picture = QImage();
    QByteArray bytes;
    switch (platform::ReadRegularFile(path, bytes, nullptr, kLargestImageFile)) {
    case platform::RegularFileOpen::Opened: break;
    case platform::RegularFileOpen::Missing: return E_FILENOTFOUND;
    case platform::RegularFileOpen::CannotOpen:
    case platform::RegularFileOpen::NotRegular: return D3DXERR_INVALIDDATA;
    }
    *picture = DecodeImageFile(bytes, hasAlpha);
    return picture->isNull() ? D3DXERR_INVALIDDATA : D3D_OK;
}

HRESULT D3DXCreateTextureFromFile(const Direct3DDevice8Ptr& device, const QString& path, Direct3DTexture8Ptr* texture)
{
    if (!texture)
        return D3DERR_INVALIDCALL;
    texture->reset();
    if (!device || path.isEmpty())
        return D3DERR_INVALIDCALL;
    QImage picture;
    bool alpha = false;
    const HRESULT hr = D3DXLoadImageFile(path, &picture, &alpha);
    return FAILED(hr) ? hr : D3DXCreateTextureFromImage(device, picture, alpha, texture);
}

HRESULT D3DXSaveSurfaceToFile(const QString& path, D3DXIMAGE_FILEFORMAT format, const Direct3DSurface8Ptr& surface,
                              const PALETTEENTRY* palette, const RECT* sourceRect)
{
    if (!surface || palette || path.isEmpty() || (format != D3DXIFF_BMP && format != D3DXIFF_PNG))
        return D3DERR_INVALIDCALL;
    QImage image = surface->ToImage();
    if (image.isNull())
        return D3DERR_INVALIDCALL;
    if (sourceRect) {
        const RECT& r = *sourceRect;
        if (!RectInside(r, static_cast<UINT>(image.width()), static_cast<UINT>(image.height())))
            return D3DERR_INVALIDCALL;
        image = image.copy(r.left, r.top, r.right - r.left, r.bottom - r.top);
    }
    const QByteArray bytes = format == D3DXIFF_BMP ? EncodeBitmap24(image) : EncodePng(image);
    if (bytes.isEmpty())
        return E_FAIL;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return E_FAIL;
    return D3D_OK;
}

HRESULT D3DXLoadSurfaceFromMemory(const Direct3DSurface8Ptr& destSurface, const PALETTEENTRY* destPalette,
                                  const RECT* destRect, const void* srcMemory, D3DFORMAT srcFormat, UINT srcPitch,
                                  const PALETTEENTRY* srcPalette, const RECT* srcRect, DWORD filter, D3DCOLOR colorKey)
{
    if (!destSurface || destSurface->isBackBuffer() || destPalette || srcPalette || !srcMemory || !srcRect)
        return D3DERR_INVALIDCALL;
    D3DSURFACE_DESC desc;
    HRESULT hr = destSurface->GetDesc(&desc);
    if (FAILED(hr))
        return hr;
    if (destRect && !RectInside(*destRect, desc.Width, desc.Height))
        return D3DERR_INVALIDCALL;
    const RECT target = destRect ? *destRect : RECT{0, 0, static_cast<LONG>(desc.Width), static_cast<LONG>(desc.Height)};
    if (SourceBytesNeeded(srcFormat, srcPitch, *srcRect) == 0)
        return D3DERR_INVALIDCALL;
    D3DLOCKED_RECT locked;
    hr = destSurface->LockRect(&locked, &target, 0);
    if (FAILED(hr))
        return hr;
    SurfaceSource source;
    source.bits = srcMemory;
    source.format = srcFormat;
    source.pitch = srcPitch;
    source.rect = *srcRect;
    source.colorKey = colorKey;
    SurfaceTarget into;
    into.bits = static_cast<std::uint8_t*>(locked.pBits);
    into.format = desc.Format;
    into.pitch = static_cast<UINT>(locked.Pitch);
    into.width = static_cast<UINT>(target.right - target.left);
    into.height = static_cast<UINT>(target.bottom - target.top);
    const bool loaded = LoadSurfacePixels(source, into, filter);
    hr = destSurface->UnlockRect();
    return loaded ? hr : D3DERR_INVALIDCALL;
}

HRESULT D3DXCreateFont(const Direct3DDevice8Ptr& device, const QFont& font, D3DXFontPtr* result)
{
    if (!result)
        return D3DERR_INVALIDCALL;
    result->reset();
    if (!device)
        return D3DERR_INVALIDCALL;
    *result = std::make_shared<D3DXFont>(device, font);
    return D3D_OK;
}

D3DX8Ptr D3DX8::Create() { return std::make_shared<D3DX8>(); }

HRESULT D3DX8::CreateTextureFromFile(const Direct3DDevice8Ptr& device, const QString& path, Direct3DTexture8Ptr* texture)
{
    return D3DXCreateTextureFromFile(device, path, texture);
}

HRESULT D3DX8::SaveSurfaceToFile(const QString& path, D3DXIMAGE_FILEFORMAT format, const Direct3DSurface8Ptr& surface,
                                 const PALETTEENTRY* palette, const RECT* sourceRect)
{
    return D3DXSaveSurfaceToFile(path, format, surface, palette, sourceRect);
}

HRESULT D3DX8::LoadSurfaceFromMemory(const Direct3DSurface8Ptr& destSurface, const PALETTEENTRY* destPalette,
                                     const RECT* destRect, const void* srcMemory, D3DFORMAT srcFormat, UINT srcPitch,
                                     const PALETTEENTRY* srcPalette, const RECT* srcRect, DWORD filter,
                                     D3DCOLOR colorKey)
{
    return D3DXLoadSurfaceFromMemory(destSurface, destPalette, destRect, srcMemory, srcFormat, srcPitch, srcPalette,
                                     srcRect, filter, colorKey);
}

HRESULT D3DX8::CreateFont(const Direct3DDevice8Ptr& device, const QFont& font, D3DXFontPtr* result)
{
    return D3DXCreateFont(device, font, result);
}

INT D3DX8::DrawText(const D3DXFontPtr& font, D3DCOLOR color, const QString& text, const RECT* rect, DWORD format)
{
    return font ? font->DrawText(text, -1, rect, format, color) : 0;
}

} // namespace d3d
