#pragma once

// The render states a shape's tables ask for: materials from the light-material presets, the colour
// operation from the shader flags, and the alpha and specular settings of a sub-object's flags.

#include <QtGlobal>

#include "platform/d3d/d3d8_types.h"

namespace orbicam {

// The material of a vertex state's lightMaterial: white diffuse and ambient, no specular or
// emissive light and power 1, changed by the presets -12, -11, -9, -8, -7 and -6.
d3d::D3DMATERIAL8 lightMaterial(qint32 preset);

// Stage 0's colour operation: the diffuse colour alone, the texture alone, or both multiplied.
d3d::DWORD colourOp(quint32 shaderFlags);

// Sub-object flag bits.
constexpr qint32 kSubObjectAlphaTest = 0x100;
constexpr qint32 kSubObjectNoSpecular = 0x400;

constexpr d3d::DWORD kDefaultAlphaRef = 160;
constexpr d3d::DWORD kAlphaTestedRef = 10;

// What a sub-object's flags set before its trilists draw.
struct SubObjectStates {
    d3d::DWORD alphaTest = 0;
    d3d::DWORD alphaRef = kDefaultAlphaRef; // for its blended trilists
    d3d::DWORD specular = 1;
};
SubObjectStates subObjectStates(qint32 flags);

} // namespace orbicam
