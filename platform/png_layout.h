#pragma once

#include <QString>

class QIODevice;

// A look at a PNG file's chunks before a picture library reads it. Such libraries allocate what a
// header or a chunk's length claims before they read a pixel, so a few bytes could claim gigabytes.
namespace platform {

// Whether the picture may be handed to a picture library: the PNG signature, an image header first
// with sides of 1 to 2^31 - 1 pixels, every chunk up to the end marker (or the end of the file)
// lying inside the file, and enough compressed pixel data to hold the pixels the header claims. A
// picture that fails would not load whole anyway. The device is read from its start; its position
// is left anywhere.
bool PngLayoutFits(QIODevice& file);
// The same for a file, opened only when it is a regular file.
bool PngLayoutFits(const QString& path);

} // namespace platform
