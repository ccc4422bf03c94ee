#pragma once

#include <QFont>
#include <QRect>

// Window designs are measured in twips for a small sans serif font; these turn them into pixels.
namespace platform {

// 15 twips make one pixel at 96 dots per inch.
inline constexpr int kTwipsPerPixel = 15;

// Nearest pixel, halves to the even neighbour (design values are nearly always whole pixels).
int TwipsToPixels(int twips);
QRect TwipsRect(int left, int top, int width, int height);

// The font the designs are measured for: a small sans serif, 11 pixels high.
QFont DesignFont();

} // namespace platform
