#pragma once

// Pixels between Direct3D formats and 32-bit ARGB, DXT1 blocks, and the layout of a surface in
// each format. Pure functions over memory; the callers check sizes before handing memory in.
//
// Whole rows are converted through a B, G, R, A byte row (A8R8G8B8 as it lies in memory): a
// caller picks a format's row function once per surface and calls it once per row, so the
// per-pixel work is a loop the compiler can vectorise, never a call.

#include "platform/d3d/d3d8_types.h"

#include <QImage>
#include <cstddef>

namespace d3d {

// One pixel of format at p as 0xAARRGGBB (formats without alpha give alpha 255).
std::uint32_t PixelToArgb(D3DFORMAT format, const std::uint8_t* p);
// Writes one 0xAARRGGBB pixel in format at p; lower precision is rounded to the nearest value.
void ArgbToPixel(D3DFORMAT format, std::uint32_t argb, std::uint8_t* p);

// count pixels of a format into B, G, R, A bytes, and back. Null for formats without whole pixels.
using RowToBgra = void (*)(const std::uint8_t* in, std::uint8_t* bgra, UINT count);
using BgraToRow = void (*)(const std::uint8_t* bgra, std::uint8_t* out, UINT count);
RowToBgra RowReader(D3DFORMAT format);
BgraToRow RowWriter(D3DFORMAT format);

// DXT1 stores 4 × 4 pixel blocks of 8 bytes; a surface's "rows" are then rows of blocks.
constexpr UINT kDxt1Block = 4;
constexpr UINT kDxt1BlockBytes = 8;
// Formats a surface can be made of: whole pixels (BytesPerPixel) or DXT1 blocks.
bool IsSurfaceFormat(D3DFORMAT format);
// Bytes of one row of a width-wide surface (a row of blocks for DXT1), and how many such rows a
// height-high one has; 0 for other formats.
UINT SurfacePitch(D3DFORMAT format, UINT width);
UINT SurfaceRows(D3DFORMAT format, UINT height);

// Decodes one 8-byte DXT1 block into 16 ARGB pixels, row by row.
void DecodeDxt1Block(const std::uint8_t block[8], std::uint32_t out[16]);
// Encodes 16 pixels (B, G, R, A bytes, row by row) as a DXT1 block: pixels with alpha below 128
// become transparent (the three-colour form), the others take the nearest of the block's colours.
void EncodeDxt1Block(const std::uint8_t bgra[64], std::uint8_t block[8]);

// Bytes a source of the format needs for rect at pitch (whole 4 × 4 blocks for DXT1), or 0 when the
// rectangle or format is not usable.
std::size_t SourceBytesNeeded(D3DFORMAT format, UINT pitch, const RECT& rect);

// A Format_ARGB32 image written into a surface's rows in format (not DXT1).
void ImageToPixels(const QImage& image, D3DFORMAT format, std::uint8_t* bits, UINT pitch);
// A surface's rows in format (DXT1 included) as a Format_ARGB32 image.
QImage PixelsToImage(const std::uint8_t* bits, UINT pitch, UINT width, UINT height, D3DFORMAT format);

} // namespace d3d
