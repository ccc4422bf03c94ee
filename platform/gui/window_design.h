#pragma once

#include <QFont>
#include <QRect>

// Window designs are measured in twips for a small sans serif font; these turn them into pixels.
namespace platform {

// A twip is 1/20 of a point: 1440 make an inch, so 15 make one pixel at 96 dots per inch.
inline constexpr int kTwipsPerInch = 1440;
inline constexpr int kTwipsPerPixel = 15;

// Twips of a length in design pixels (96 dots per inch), and of one on a screen of the given dots per inch.
inline constexpr int PixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }
inline constexpr double PixelsToTwips(double pixels, double dotsPerInch) { return pixels * kTwipsPerInch / dotsPerInch; }
// Design pixels of a length in twips, unrounded.
inline constexpr double TwipsToPixelsExact(double twips) { return twips / kTwipsPerPixel; }

// Nearest pixel, halves to the even neighbour (design values are nearly always whole pixels).
int TwipsToPixels(int twips);
QRect TwipsRect(int left, int top, int width, int height);

// The font the designs are measured for: a small sans serif, 11 pixels high.
QFont DesignFont();

} // namespace platform
