#pragma once

// Picture files through FreeImage: bytes of a BMP, TGA, DDS, JPG or PNG file to an image, and an
// image to a 24-bit Windows bitmap or a PNG file's bytes.

#include <QByteArray>
#include <QImage>

namespace d3d {

// Format_ARGB32, top row first; a null image when the bytes are no picture FreeImage can read.
// hasAlpha tells whether the picture carries transparency.
QImage DecodeImageFile(const QByteArray& bytes, bool* hasAlpha = nullptr);
// The bytes of a bottom-up, 24-bit Windows bitmap of the image (alpha dropped); empty on failure.
QByteArray EncodeBitmap24(const QImage& image);
QByteArray EncodePng(const QImage& image);

} // namespace d3d
