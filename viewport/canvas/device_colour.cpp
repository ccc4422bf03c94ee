/*
 * Turns 0x00BBGGRR into 0x00RRGGBB; values with the top bit set pass unchanged.
 */
#include "viewport/canvas/device_colour.h"

namespace orbicam {

quint32 deviceColourOf(quint32 c)
{
    if (c & 0x80000000u)
        return c;
    return (c % 256u) * 65536u + ((c / 256u) % 256u) * 256u + (c / 65536u);
}

} // namespace orbicam
