#include <gtest/gtest.h>

#include "viewport/canvas/device_colour.h"

// The order of the colour channels the control hands the device.
using namespace orbicam;

TEST(CanvasColour, BackColourSwapsRedAndBlueForTheDevice)
{
    struct Case {
        quint32 ole;
        quint32 device;
    } const cases[] = {
        {0xFF0000u, 0x0000FFu}, // blue
        {0x0000FFu, 0xFF0000u}, // red
        {0x00FF00u, 0x00FF00u},
        {0xC0C0C0u, 0xC0C0C0u},
        {0x123456u, 0x563412u},
        {0x80000005u, 0x80000005u}, // a system colour passes unchanged
    };
    for (const Case& c : cases)
        EXPECT_EQ(deviceColourOf(c.ole), c.device) << std::hex << c.ole;
}
