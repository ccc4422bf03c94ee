#pragma once

#include "platform/d3d/d3d8.h"

// The device types the viewport control works with, under the names its interface uses.
namespace orbicam {

using d3d::D3DCAPS8;
using d3d::D3DDISPLAYMODE;
using d3d::D3DLIGHT8;
using d3d::D3DMATERIAL8;
using d3d::D3DMATRIX;
using d3d::D3DPRESENT_PARAMETERS;
using d3d::D3DVIEWPORT8;

using D3DX8Ref = d3d::D3DX8Ptr;
using DirectX8Ref = d3d::DirectX8Ptr;
using Direct3D8Ref = d3d::Direct3D8Ptr;
using DeviceRef = d3d::Direct3DDevice8Ptr;
using FontRef = d3d::D3DXFontPtr;
using TextureRef = d3d::Direct3DTexture8Ptr;

// A rectangle in pixels: left, top, right, bottom.
using TextRect = d3d::RECT;

} // namespace orbicam

namespace orbicam {

// Raises a failed result of the device as a component error: the result code and its description.
void check(d3d::HRESULT result);
// Raises "object not set" for a member that needs a device before there is one.
[[noreturn]] void raiseNoDevice();

} // namespace orbicam
