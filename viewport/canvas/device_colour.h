#pragma once

#include <QtGlobal>

namespace orbicam {

// The device's 0x00RRGGBB clear and fog colour of an OLE colour 0x00BBGGRR. A system colour (top bit
// set) passes unchanged.
quint32 deviceColourOf(quint32 oleColour);

} // namespace orbicam
