#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The sprite list: one entry per PNG picture of the sprite folder, rebuilt right before each
// generation of the object XML, which writes one sprite element per entry.
namespace editor {

// A sprite's sides are signed 16-bit: a picture with a larger side lists that side as 0, and no
// sprite can be measured from it.
constexpr quint32 kLargestSpriteSide = 32767;

struct SpriteEntry {
    QString Folder;   // the folder exactly as passed to LoadSpriteList
    QString FileName; // the name as listed, without folder
    qint32 ID = 0;    // the number the name reads as without its extension, or -1
    qint16 Width = 0; // pixels; 0 when the picture cannot be loaded or is wider than 32767
    qint16 Height = 0;
};

using SpriteList = QList<SpriteEntry>;

// The program-wide sprite list, owned by the editor. Used on the user-interface thread only.
SpriteList& Sprites();

// Rebuilds Sprites() from the PNG files of folder, each with its picture's size. Reports nothing: a
// folder that cannot be listed gives an empty list, a picture FreeImage would not load whole (its
// header or any of its pixels cannot be decoded, or its chunks fail PngLayoutFits) an entry of
// 0 x 0. Pixels are decoded a row at a time and not kept.
void LoadSpriteList(const QString& folder);

// The entries LoadSpriteList would store, without touching Sprites().
SpriteList ReadSpriteList(const QString& folder);

// The names matching folder + "*.png": ordinary, non-hidden files (links to them too, but to nothing
// else), names compared without regard to case, in case-insensitive name order. folder is used as
// it is: without a trailing separator its last part becomes the start of the pattern; the empty
// text lists the current folder.
QStringList ListSpriteFiles(const QString& folder);

// The sprite number of a file name: the name without its last four characters, read as a decimal
// number (blanks, sign, fraction and exponent allowed) and rounded half to even; -1 when that text
// is not a number, 0 when its value does not fit in 32 bits.
qint32 SpriteIdFromName(const QString& fileName);

} // namespace editor
