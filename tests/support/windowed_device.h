#pragma once

// A windowed device for tests and benchmarks: a back buffer of the asked size that draws with
// OpenGL or, on the adapter of the hooks given, as they say (RecordingHooks: into a recording log);
// on request with a shown window of the same size as its device window (what the window shows,
// devices that take its size).

#include <QWidget>
#include <memory>

#include "platform/d3d/d3d8.h"
#include "support/d3d/recording_log.h"
#include "support/d3d/test_hooks.h"

namespace d3dtest {

struct WindowedDeviceSpec {
    d3d::UINT width = 64;
    d3d::UINT height = 64;
    bool window = false;
    d3d::D3DFORMAT format = d3d::D3DFMT_UNKNOWN; // the back buffer's; UNKNOWN: the display mode's
    bool depth = true;                           // a D16 depth buffer
    d3d::D3DMULTISAMPLE_TYPE samples = d3d::D3DMULTISAMPLE_NONE;
    std::shared_ptr<d3d::D3DTestHooks> hooks;    // none: the program's adapter (OpenGL)
};

struct WindowedDevice {
    explicit WindowedDevice(const WindowedDeviceSpec& spec)
    {
        if (spec.window) {
            window = std::make_unique<QWidget>();
            window->resize(int(spec.width), int(spec.height));
            window->show();
        }
        const d3d::DirectX8Ptr dx =
            spec.hooks ? d3d::DirectX8::Create(d3d::HookedBackends(spec.hooks)) : d3d::DirectX8::Create();
        direct3d = dx->Direct3DCreate();
        d3d::D3DDISPLAYMODE mode;
        direct3d->GetAdapterDisplayMode(d3d::D3DADAPTER_DEFAULT, &mode);
        parameters.Windowed = TRUE;
        parameters.BackBufferWidth = spec.width;
        parameters.BackBufferHeight = spec.height;
        parameters.BackBufferFormat = spec.format == d3d::D3DFMT_UNKNOWN ? mode.Format : spec.format;
        parameters.BackBufferCount = 1;
        parameters.MultiSampleType = spec.samples;
        parameters.SwapEffect = d3d::D3DSWAPEFFECT_DISCARD;
        parameters.hDeviceWindow = window.get();
        parameters.EnableAutoDepthStencil = spec.depth ? TRUE : FALSE;
        parameters.AutoDepthStencilFormat = spec.depth ? d3d::D3DFMT_D16 : d3d::D3DFMT_UNKNOWN;
        result = direct3d->CreateDevice(d3d::D3DADAPTER_DEFAULT, d3d::D3DDEVTYPE_HAL, window.get(),
                                        d3d::D3DCREATE_SOFTWARE_VERTEXPROCESSING, &parameters, &device);
        if (device)
            device->GetDeviceCaps(&caps);
    }

    std::unique_ptr<QWidget> window;
    d3d::Direct3D8Ptr direct3d;
    d3d::Direct3DDevice8Ptr device;
    d3d::D3DPRESENT_PARAMETERS parameters; // as CreateDevice completed them
    d3d::HRESULT result = d3d::E_FAIL;     // CreateDevice's
    d3d::D3DCAPS8 caps;                    // the device's
};

} // namespace d3dtest
