#pragma once

#include <QString>

// Measuring sprite pictures.
namespace editor {

// The width of the span of columns holding at least one pixel whose palette index is not 255 (the
// background). A picture without a palette has no background and measures its full width; one that
// cannot be loaded, whose chunks PngLayoutFits refuses or that has a side no sprite can have (above
// kLargestSpriteSide) measures 1; one that is all background measures 1 - width.
qint32 GetSpriteWidth(const QString& path);

} // namespace editor
