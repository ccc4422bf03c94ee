#pragma once

// The test seam of a Direct3D 8 object: hooks handed to Direct3D8::SetTestHooks answer for the
// adapter, plan failures, put devices into the lost state, and (with a recording log) swap OpenGL
// for a recording backend. Every field left at its default lets the real adapter answer. The hooks
// take effect through the backend factory below, so the device itself never asks whether it is
// under test.

#include "platform/d3d/backend.h"
#include "platform/d3d/d3d8_fwd.h"

#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace d3d {

struct D3DTestHooks {
    std::optional<D3DDISPLAYMODE> displayMode;  // GetAdapterDisplayMode's answer
    std::optional<bool> depthD16;               // whether D16 depth is accepted (CheckDeviceFormat, CheckDepthStencilMatch)
    std::optional<bool> multisample2;           // whether 2-sample multisampling is supported
    std::optional<D3DCAPS8> caps;               // the capability record of the adapter and its devices
    std::vector<D3DFORMAT> withheldFormats;     // texture formats the adapter does not offer (e.g. DXT1)
    std::deque<HRESULT> createDeviceResults;    // each CreateDevice that reaches the backend takes the first: a
                                                // failure fails it, D3D_OK lets it through
    std::deque<HRESULT> resetResults;           // the same for the devices' Reset
    HRESULT cooperativeLevel = D3D_OK;          // D3DERR_DEVICELOST / D3DERR_DEVICENOTRESET put every device in that state;
                                                // a successful Reset while not reset sets it back to D3D_OK
    std::shared_ptr<RecordingLog> recording;    // when set, devices created draw into this log instead of OpenGL
    std::vector<D3DPRESENT_PARAMETERS> created; // the parameters of every successful CreateDevice, in order
    std::vector<D3DPRESENT_PARAMETERS> resets;  // the parameters of every successful Reset, in order
};

// A factory whose backends follow the hooks: recording backends when hooks->recording is set, else
// those of real, with the adapter's answers, planned results and lost state the hooks give.
std::shared_ptr<BackendFactory> HookedBackendFactory(std::shared_ptr<D3DTestHooks> hooks,
                                                     std::shared_ptr<BackendFactory> real);

} // namespace d3d
