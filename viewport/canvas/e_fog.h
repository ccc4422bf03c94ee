#pragma once

#include <QtGlobal>

namespace orbicam {

// The fog switch of the viewport. The value goes to the device unchanged as its fog table mode, so
// Linear selects the device's exponential fog (1) and Exponential its squared exponential fog (2);
// the device's linear mode (3) has no name here but SetupPixelFog accepts it.
enum class eFog : qint32 {
    None = 0,
    Linear = 1,
    Exponential = 2,
};

// The enumeration's constants by name, as the library's type information publishes them.
struct FogModeName {
    const char* name;
    eFog value;
};
inline constexpr FogModeName kFogModeNames[] = {
    {"None", eFog::None},
    {"Linear", eFog::Linear},
    {"Exponential", eFog::Exponential},
};

} // namespace orbicam
