#pragma once

#include <QString>

class QIODevice;

// A look at a PNG file's chunks before the picture library loads it. The library allocates what a
// header claims before it reads a pixel, so a few bytes could claim gigabytes.
namespace editor {

// Whether the picture may be handed to the picture library: the PNG signature, an image header
// first with sides of 1 to 2^31 - 1 pixels, every chunk up to the end marker (or the end of the
// file) lying inside the file, and enough compressed pixel data to hold the pixels the header
// claims. A picture that fails would not load whole anyway. The device is read from its start;
// its position is left anywhere.
bool SpritePictureFits(QIODevice& file);
bool SpritePictureFits(const QString& path);

} // namespace editor
