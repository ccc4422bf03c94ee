#pragma once

#include <QString>

#include "app/vehicle/sprite_list.h"

namespace objectxml {

// The sprite block of the object XML: one six-line sprite element per entry, in list order. Empty
// when spriteFolder is empty (the list then holds the current folder's pictures, not the vehicle's)
// or when the list is.
QString GenerateSpriteXML(const QString& spriteFolder, const editor::SpriteList& sprites);

// The pngfile text of an entry, unescaped: the folder with every backslash doubled (the compiler
// reads the backslash as an escape character), then the file name unchanged.
QString SpritePngPath(const editor::SpriteEntry& sprite);

// Minus half a side, rounded half to even: the offset that centres the picture.
int SpriteOffset(int side);

} // namespace objectxml
