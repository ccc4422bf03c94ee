#pragma once

#include <QString>
#include <optional>

// The columns of a sprite picture that hold foreground, read straight from the PNG file one row at a
// time, so that measuring a picture costs one row of memory whatever its size.
namespace editor {

struct ForegroundColumns {
    qint64 width = 0;
    qint64 first = 0; // the leftmost column holding foreground, or width when none does
    qint64 last = -1; // the rightmost one, or -1
};

// The columns holding a pixel whose palette index is not 255, the indexes being the ones FreeImage
// gives a loaded PNG picture: 8-bit palette and grey pictures give their bytes (grey levels
// corrected by the file's gamma), and so do narrower grey pictures that FreeImage widens to 8-bit
// levels (2-bit ones, and those with a transparency entry); every other palette or grey picture has
// indexes below 16; a picture of any other kind has none, so every pixel counts. Nothing when the
// file is not a PNG picture FreeImage decodes whole, or when a side is above largestSide, which is
// refused before any pixel is decoded.
std::optional<ForegroundColumns> ReadForegroundColumns(const QString& path, quint32 largestSide);

} // namespace editor
