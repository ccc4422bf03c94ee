#pragma once

// The Direct3D-8-shaped device over OpenGL, and D3DX. Include this header; the names live in
// namespace d3d (a drawing source file may say `using namespace d3d;`).
//
// Making a device:
//   d3d::DirectX8Ptr dx = d3d::DirectX8::Create();
//   d3d::Direct3D8Ptr direct3d = dx->Direct3DCreate();
//   d3d::D3DDISPLAYMODE mode;  direct3d->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode);
//   d3d::D3DPRESENT_PARAMETERS pp;  pp.Windowed = TRUE;  pp.BackBufferFormat = mode.Format;
//   pp.BackBufferCount = 1;  pp.SwapEffect = D3DSWAPEFFECT_DISCARD;  pp.hDeviceWindow = widget;
//   pp.EnableAutoDepthStencil = TRUE;  pp.AutoDepthStencilFormat = D3DFMT_D16;
//   d3d::Direct3DDevice8Ptr device;
//   HRESULT hr = direct3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, widget,
//                                       D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp, &device);
//   if (FAILED(hr)) report(hr, d3d::DXGetErrorDescription8(hr));
//
// Windows: HWND is QWidget*. The device draws in an OpenGL context of its own into a back buffer
// of the present parameters' size (windowed 0 × 0: the device window's size in pixels, written
// back into the parameters). Present copies the frame into an image that the device window shows:
// the device installs a paint filter on that widget, so the host paints nothing itself. The last
// presented frame stays readable: GetBackBuffer + D3DXSaveSurfaceToFile after Present save exactly
// what was shown, and PresentedImage() returns it. Windowed FALSE shows the device window (a
// top-level widget) full screen; a Reset to windowed shows it normally again.
//
// Ownership: every object is a std::shared_ptr handle (d3d8_fwd.h). Resources keep their device
// alive, state blocks keep what they set alive; drop handles (or reset them, twice is harmless) to
// release. Textures and buffers keep a system copy (managed pool): a lost device or a Reset
// leaves them valid. A call that fails leaves its out-handle empty and returns the result code.
//
// Conventions kept from Direct3D (each mapped in one place of the OpenGL backend): row-vector
// matrices, left-handed camera and projections with depth 0..1, counter-clockwise triangles culled
// by default, texture row 0 at the top, table fog EXP/EXP2/LINEAR with float states passed as their
// bits (FloatToDWORD), colours 0xAARRGGBB, pixel (0, 0) at the top-left of the back buffer.
//
// Refusals: a call the device refuses returns D3DERR_INVALIDCALL; LastRefusal() on the device (or
// the Direct3D object) names the rule that refused it (refusals.h).
//
// Tests: DirectX8::Create(factory) hands in backends of the test's own, the way Create() hands in
// OpenGL's: the factory answers for the adapter (display mode, depth buffers, multisampling, the
// features the capability record is made from), and its backends may refuse CreateDevice or Reset
// or report the device lost. The tests' recording backend draws into a log instead of OpenGL, so
// device logic runs without a GL context.

#include "platform/d3d/d3d8_fwd.h"
#include "platform/d3d/d3d8_results.h"
#include "platform/d3d/d3d8_types.h"
#include "platform/d3d/d3dx8.h"
#include "platform/d3d/d3dx8_math.h"
#include "platform/d3d/device8.h"
#include "platform/d3d/direct3d8.h"
#include "platform/d3d/refusals.h"
#include "platform/d3d/resources8.h"
