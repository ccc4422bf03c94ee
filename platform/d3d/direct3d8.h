#pragma once

// The DirectX 8 object and the Direct3D 8 object: the adapter's answers and device creation.

#include "platform/d3d/d3d8_fwd.h"
#include "platform/d3d/d3d8_results.h"
#include "platform/d3d/d3d8_types.h"
#include "platform/d3d/refusals.h"

#include <memory>

namespace d3d {

class DirectX8 {
public:
    // Its Direct3D objects draw with OpenGL.
    static DirectX8Ptr Create();
    // Its Direct3D objects make their devices' backends with the factory given, which also answers
    // for their adapter: how a test hands in backends of its own.
    static DirectX8Ptr Create(std::shared_ptr<BackendFactory> backends);
    explicit DirectX8(std::shared_ptr<BackendFactory> backends);
    // A new Direct3D 8 object for adapter 0 (the screen the program runs on).
    Direct3D8Ptr Direct3DCreate();

private:
    std::shared_ptr<BackendFactory> backends_;
};

class Direct3D8 : public std::enable_shared_from_this<Direct3D8> {
public:
    // The adapter's answers come from the factory (what its backends offer, its screen's mode);
    // each device gets a backend of its own from it.
    explicit Direct3D8(std::shared_ptr<BackendFactory> factory);
    ~Direct3D8();
    Direct3D8(const Direct3D8&) = delete;
    Direct3D8& operator=(const Direct3D8&) = delete;

    UINT GetAdapterCount() const;
    HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode);
    // Texture formats: those the backend offers (OpenGL: A8R8G8B8, X8R8G8B8, R5G6B5, X1R5G5B5,
    // A1R5G5B5, A4R4G4B4, and DXT1 where the context has S3TC compression); depth-stencil
    // surfaces: D16 when the backend has depth buffers.
    HRESULT CheckDeviceFormat(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat, DWORD usage,
                              D3DRESOURCETYPE resourceType, D3DFORMAT checkFormat);
    HRESULT CheckDepthStencilMatch(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat,
                                   D3DFORMAT renderTargetFormat, D3DFORMAT depthStencilFormat);
    HRESULT CheckDeviceMultiSampleType(UINT adapter, D3DDEVTYPE type, D3DFORMAT surfaceFormat, BOOL windowed,
                                       D3DMULTISAMPLE_TYPE multiSampleType);
    // What the backend offers, as Direct3D's capability record; D3DERR_NOTAVAILABLE where the
    // backend can make no device at all.
    HRESULT GetDeviceCaps(UINT adapter, D3DDEVTYPE type, D3DCAPS8* caps);
    // A windowed device with 0 × 0 back buffer takes the device window's client size in pixels and
    // writes it into *parameters. A full-screen device shows its device window full screen.
    HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD behaviourFlags,
                         D3DPRESENT_PARAMETERS* parameters, Direct3DDevice8Ptr* device);

    // Beyond Direct3D: the rule that refused this object's last refused call.
    Refusal LastRefusal() const { return refusals_.last(); }

private:
    std::shared_ptr<BackendFactory> factory_;
    RefusalRecord refusals_;
};

} // namespace d3d
