#pragma once

#include <QString>
#include <optional>

// Sprite pictures read straight from the PNG file one row at a time, as FreeImage decodes them, so
// that reading a picture costs one row of memory whatever its size. FreeImage loads a picture
// whole or not at all: a picture counts as loaded only when every row, and the file up to its end
// marker, decodes.
namespace editor {

struct PictureSides {
    quint32 width = 0;
    quint32 height = 0;
};

struct ForegroundColumns {
    qint64 width = 0;
    qint64 first = 0; // the leftmost column holding foreground, or width when none does
    qint64 last = -1; // the rightmost one, or -1
};

// The sides of the picture when FreeImage would load it. Nothing when it would not: the name leads
// to no regular file, the chunks fail PngLayoutFits, or a pixel does not decode. A picture neither
// of whose sides is at most largestSide is not decoded at all, and gives nothing either.
std::optional<PictureSides> ReadPictureSides(const QString& path, quint32 largestSide);

// The columns holding a pixel whose palette index is not 255, the indexes being the ones FreeImage
// gives a loaded PNG picture: 8-bit palette and grey pictures give their bytes (grey levels
// corrected by the file's gamma), and so do narrower grey pictures that FreeImage widens to 8-bit
// levels (2-bit ones, and those with a transparency entry); every other palette or grey picture has
// indexes below 16; a picture of any other kind has none, so every pixel counts. Nothing when
// FreeImage would not load the picture (as for ReadPictureSides), or when a side is above
// largestSide, which is refused before any pixel is decoded.
std::optional<ForegroundColumns> ReadForegroundColumns(const QString& path, quint32 largestSide);

} // namespace editor
