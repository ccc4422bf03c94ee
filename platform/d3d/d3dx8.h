#pragma once

// D3DX: textures from image files, surfaces to image files, loading a surface from memory with
// filtering and format conversion, and text drawn with a Qt font.

#include "platform/d3d/d3d8_fwd.h"
#include "platform/d3d/d3d8_results.h"
#include "platform/d3d/d3d8_types.h"
#include "platform/d3d/d3dx8_math.h"

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QString>

namespace d3d {

enum D3DXIMAGE_FILEFORMAT : DWORD {
    D3DXIFF_BMP = 0,
    D3DXIFF_JPG = 1,
    D3DXIFF_TGA = 2,
    D3DXIFF_PNG = 3,
    D3DXIFF_DDS = 4,
};

// Filters for D3DXLoadSurfaceFromMemory.
enum : DWORD {
    D3DX_FILTER_NONE = 1,
    D3DX_FILTER_POINT = 2,
    D3DX_FILTER_LINEAR = 3,
    D3DX_FILTER_TRIANGLE = 4,
    D3DX_FILTER_BOX = 5,
};
constexpr DWORD D3DX_DEFAULT = 0xFFFFFFFFu;

// DrawText formats: only top-left aligned, clipped text is drawn (format 0); line breaks start a
// new line.
enum : DWORD {
    DT_TOP = 0x0,
    DT_LEFT = 0x0,
};

struct PALETTEENTRY;

// A texture from a BMP, TGA, DDS, JPG or PNG file: its own size (the next power of two when the
// device demands it), the whole mip chain, A8R8G8B8 (X8R8G8B8 for pictures without alpha; DXT1
// pictures are decoded). A missing file is E_FILENOTFOUND; an unreadable one, or a name that leads
// to no regular file (a folder, FIFO or device: refused without waiting), D3DXERR_INVALIDDATA.
HRESULT D3DXCreateTextureFromFile(const Direct3DDevice8Ptr& device, const QString& path, Direct3DTexture8Ptr* texture);
// The same from the bytes of such a file.
HRESULT D3DXCreateTextureFromFileInMemory(const Direct3DDevice8Ptr& device, const QByteArray& bytes,
                                          Direct3DTexture8Ptr* texture);
// The two halves of D3DXCreateTextureFromFile, for a caller that keeps the decoded picture to make
// textures of it again: the file read and decoded (Format_ARGB32; the same results for a missing or
// unreadable file), and the texture made of such a picture (D3DXERR_INVALIDDATA for another one).
HRESULT D3DXLoadImageFile(const QString& path, QImage* picture, bool* hasAlpha);
HRESULT D3DXCreateTextureFromImage(const Direct3DDevice8Ptr& device, const QImage& picture, bool hasAlpha,
                                   Direct3DTexture8Ptr* texture);

// Saves a rectangle of a surface (null: all of it) as a 24-bit Windows bitmap (D3DXIFF_BMP), or as
// PNG. The palette must be null.
HRESULT D3DXSaveSurfaceToFile(const QString& path, D3DXIMAGE_FILEFORMAT format, const Direct3DSurface8Ptr& surface,
                              const PALETTEENTRY* palette, const RECT* sourceRect);

// Fills a rectangle of a surface (null: all of it) from pixels in memory: source format A8R8G8B8,
// X8R8G8B8, R8G8B8, R5G6B5, X1R5G5B5, A1R5G5B5, A4R4G4B4 or DXT1 (pitch = bytes of one row of 4 × 4
// blocks), source rectangle required. The source is scaled to the destination with the filter
// (POINT and NONE pick the pixel under each centre; TRIANGLE, BOX, LINEAR and the default give each
// destination pixel the mean of the source pixels it covers, surface_load.h) and converted to the
// surface's format, DXT1 included (a DXT1 destination rectangle lies on 4 × 4 blocks). Palettes
// must be null; a colour key of 0 keeps every pixel, another one makes pixels of that A8R8G8B8
// colour transparent.
HRESULT D3DXLoadSurfaceFromMemory(const Direct3DSurface8Ptr& destSurface, const PALETTEENTRY* destPalette,
                                  const RECT* destRect, const void* srcMemory, D3DFORMAT srcFormat, UINT srcPitch,
                                  const PALETTEENTRY* srcPalette, const RECT* srcRect, DWORD filter,
                                  D3DCOLOR colorKey);

class FontRenderer;

// Text of one Qt font on one device. Glyphs are rasterised by Qt and drawn as textured quads.
class D3DXFont {
public:
    D3DXFont(Direct3DDevice8Ptr device, const QFont& font);
    ~D3DXFont();
    D3DXFont(const D3DXFont&) = delete;
    D3DXFont& operator=(const D3DXFont&) = delete;

    // Draws text (count < 0: all of it) top-left aligned in rect and clipped to it, in color
    // (0xAARRGGBB, alpha blended), inside BeginScene … EndScene. The current alpha test applies to
    // the glyph coverage. Returns the height of the text drawn in pixels, 0 on failure.
    INT DrawText(const QString& text, INT count, const RECT* rect, DWORD format, D3DCOLOR color);
    const QFont& font() const { return font_; }

private:
    Direct3DDevice8Ptr device_;
    QFont font_;
    std::unique_ptr<FontRenderer> renderer_;
};

HRESULT D3DXCreateFont(const Direct3DDevice8Ptr& device, const QFont& font, D3DXFontPtr* result);

// The D3DX 8 object: the same helpers as methods.
class D3DX8 {
public:
    static D3DX8Ptr Create();

    HRESULT CreateTextureFromFile(const Direct3DDevice8Ptr& device, const QString& path, Direct3DTexture8Ptr* texture);
    HRESULT SaveSurfaceToFile(const QString& path, D3DXIMAGE_FILEFORMAT format, const Direct3DSurface8Ptr& surface,
                              const PALETTEENTRY* palette, const RECT* sourceRect);
    HRESULT LoadSurfaceFromMemory(const Direct3DSurface8Ptr& destSurface, const PALETTEENTRY* destPalette,
                                  const RECT* destRect, const void* srcMemory, D3DFORMAT srcFormat, UINT srcPitch,
                                  const PALETTEENTRY* srcPalette, const RECT* srcRect, DWORD filter,
                                  D3DCOLOR colorKey);
    HRESULT CreateFont(const Direct3DDevice8Ptr& device, const QFont& font, D3DXFontPtr* result);
    // font.DrawText with the arguments in this object's order.
    INT DrawText(const D3DXFontPtr& font, D3DCOLOR color, const QString& text, const RECT* rect, DWORD format);
};

} // namespace d3d
