#pragma once

// Pixels between Direct3D formats and 32-bit ARGB images, and DXT1 decoding. Pure functions over
// memory; the callers check sizes before handing memory in.

#include "platform/d3d/d3d8_types.h"

#include <QImage>
#include <cstddef>

namespace d3d {

// One pixel of format at p as 0xAARRGGBB (formats without alpha give alpha 255).
std::uint32_t PixelToArgb(D3DFORMAT format, const std::uint8_t* p);
// Writes one 0xAARRGGBB pixel in format at p; lower precision is rounded to the nearest value.
void ArgbToPixel(D3DFORMAT format, std::uint32_t argb, std::uint8_t* p);

// Bytes a source of the format needs for rect at pitch (whole 4 × 4 blocks for DXT1), or 0 when the
// rectangle or format is not usable.
std::size_t SourceBytesNeeded(D3DFORMAT format, UINT pitch, const RECT& rect);
// The rectangle of a source in memory as a Format_ARGB32 image. DXT1: pitch is the bytes of one
// row of blocks; the rectangle is read from the blocks that cover it. A null image for an
// unsupported format or an empty rectangle.
QImage SourceToImage(const void* memory, D3DFORMAT format, UINT pitch, const RECT& rect);
// Decodes one 8-byte DXT1 block into 16 ARGB pixels, row by row.
void DecodeDxt1Block(const std::uint8_t block[8], std::uint32_t out[16]);

// A Format_ARGB32 image written into a surface's rows in format.
void ImageToPixels(const QImage& image, D3DFORMAT format, std::uint8_t* bits, UINT pitch);
// A surface's rows in format as a Format_ARGB32 image.
QImage PixelsToImage(const std::uint8_t* bits, UINT pitch, UINT width, UINT height, D3DFORMAT format);

} // namespace d3d
