#pragma once

// The DirectX 8 object and the Direct3D 8 object: the adapter's answers and device creation.

#include "platform/d3d/d3d8_fwd.h"
#include "platform/d3d/d3d8_results.h"
#include "platform/d3d/d3d8_types.h"

#include <deque>
#include <optional>
#include <vector>

namespace d3d {

class AdapterProbe;

class DirectX8 {
public:
    static DirectX8Ptr Create();
    // A new Direct3D 8 object for adapter 0 (the screen the program runs on).
    Direct3D8Ptr Direct3DCreate();
};

// Test seam shared by a Direct3D 8 object and the devices it creates. Every field left at its
// default lets the real adapter answer.
struct D3DTestHooks {
    std::optional<D3DDISPLAYMODE> displayMode;  // GetAdapterDisplayMode's answer
    std::optional<bool> depthD16;               // whether D16 depth is accepted (CheckDeviceFormat, CheckDepthStencilMatch)
    std::optional<bool> multisample2;           // whether 2-sample multisampling is supported
    std::optional<D3DCAPS8> caps;               // the capability record of the adapter and its devices
    std::deque<HRESULT> createDeviceResults;    // each CreateDevice takes the first: a failure fails it, D3D_OK lets it through
    std::deque<HRESULT> resetResults;           // the same for the devices' Reset
    HRESULT cooperativeLevel = D3D_OK;          // D3DERR_DEVICELOST / D3DERR_DEVICENOTRESET put every device in that state;
                                                // a successful Reset while not reset sets it back to D3D_OK
    std::shared_ptr<RecordingLog> recording;    // when set, devices created draw into this log instead of OpenGL
    std::vector<D3DPRESENT_PARAMETERS> created; // the parameters of every successful CreateDevice, in order
    std::vector<D3DPRESENT_PARAMETERS> resets;  // the parameters of every successful Reset, in order
};

class Direct3D8 : public std::enable_shared_from_this<Direct3D8> {
public:
    Direct3D8();
    ~Direct3D8();
    Direct3D8(const Direct3D8&) = delete;
    Direct3D8& operator=(const Direct3D8&) = delete;

    UINT GetAdapterCount() const;
    HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode);
    // Texture formats: A8R8G8B8, X8R8G8B8, R5G6B5, A1R5G5B5, A4R4G4B4 (DXT1 is not offered);
    // depth-stencil surfaces: D16 when the adapter has a depth buffer.
    HRESULT CheckDeviceFormat(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat, DWORD usage,
                              D3DRESOURCETYPE resourceType, D3DFORMAT checkFormat);
    HRESULT CheckDepthStencilMatch(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat,
                                   D3DFORMAT renderTargetFormat, D3DFORMAT depthStencilFormat);
    HRESULT CheckDeviceMultiSampleType(UINT adapter, D3DDEVTYPE type, D3DFORMAT surfaceFormat, BOOL windowed,
                                       D3DMULTISAMPLE_TYPE multiSampleType);
    // What the OpenGL context really offers, or the test hooks' record.
    HRESULT GetDeviceCaps(UINT adapter, D3DDEVTYPE type, D3DCAPS8* caps);
    // A windowed device with 0 × 0 back buffer takes the device window's client size in pixels and
    // writes it into *parameters. A full-screen device shows its device window full screen.
    HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD behaviourFlags,
                         D3DPRESENT_PARAMETERS* parameters, Direct3DDevice8Ptr* device);

    void SetTestHooks(std::shared_ptr<D3DTestHooks> hooks);
    const std::shared_ptr<D3DTestHooks>& TestHooks() const { return hooks_; }

private:
    AdapterProbe& probe();

    std::shared_ptr<D3DTestHooks> hooks_;
    std::unique_ptr<AdapterProbe> probe_;
};

} // namespace d3d
