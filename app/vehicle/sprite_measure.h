#pragma once

#include <QString>

// Measuring sprite pictures through FreeImage.
namespace editor {

// The width of the span of columns holding at least one pixel whose palette index is not 255 (the
// background). A picture without a palette has no background and measures its full width; one that
// cannot be loaded, or that SpritePictureFits refuses, measures 1; one that is all background
// measures 1 - width.
qint32 GetSpriteWidth(const QString& path);

// FreeImage's format code for PNG: pictures are always loaded as PNG, whatever the file holds.
constexpr int kFreeImagePng = 13;

// Makes sure FreeImage's plugins are registered before the first load.
void EnsureFreeImage();

} // namespace editor
