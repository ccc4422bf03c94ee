#pragma once

// The DirectX 8 object and the Direct3D 8 object: the adapter's answers and device creation.

#include "platform/d3d/d3d8_fwd.h"
#include "platform/d3d/d3d8_results.h"
#include "platform/d3d/d3d8_types.h"
#include "platform/d3d/refusals.h"

#include <memory>

namespace d3d {

class BackendFactory;

class DirectX8 {
public:
    static DirectX8Ptr Create();
    // A new Direct3D 8 object for adapter 0 (the screen the program runs on), drawing with OpenGL.
    Direct3D8Ptr Direct3DCreate();
};

class Direct3D8 : public std::enable_shared_from_this<Direct3D8> {
public:
    // The adapter's answers come from what the factory's backends offer; each device gets a
    // backend of its own from it.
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
    // What the backend really offers, as Direct3D's capability record.
    HRESULT GetDeviceCaps(UINT adapter, D3DDEVTYPE type, D3DCAPS8* caps);
    // A windowed device with 0 × 0 back buffer takes the device window's client size in pixels and
    // writes it into *parameters. A full-screen device shows its device window full screen.
    HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD behaviourFlags,
                         D3DPRESENT_PARAMETERS* parameters, Direct3DDevice8Ptr* device);

    // Test seam (test_hooks.h): from now on the hooks answer for the adapter and steer the devices
    // created; null hands back to the factory alone.
    void SetTestHooks(std::shared_ptr<D3DTestHooks> hooks);
    // Beyond Direct3D: the rule that refused this object's last refused call.
    Refusal LastRefusal() const { return refusals_.last(); }

private:
    std::shared_ptr<BackendFactory> given_;
    std::shared_ptr<BackendFactory> factory_; // given_, or given_ under the test hooks
    RefusalRecord refusals_;
};

} // namespace d3d
