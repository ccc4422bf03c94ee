/*
 * Turns design measurements in twips into whole pixels and pixel rectangles, and gives the font
 * the designs assume.
 */
#include "platform/gui/window_design.h"

#include <QStringList>
#include <cmath>

namespace platform {

// Divides by 15 and rounds to the nearest pixel: 100 twips is 6.67 pixels, which becomes 7.
int TwipsToPixels(int twips) { return int(std::nearbyint(twips / double(kTwipsPerPixel))); }

QRect TwipsRect(int left, int top, int width, int height)
{
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

QFont DesignFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Nimbus Sans"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(11);
    return font;
}

} // namespace platform
