#pragma once

// An adapter of the tests' own, handed to a DirectX 8 object (DirectX8::Create(HookedBackends(h)))
// or a viewport control the way the program hands in OpenGL's. Its hooks state what the adapter
// offers, plan failures, put devices into the lost state, and record the devices made; with a
// recording log its backends draw into the log instead of OpenGL.

#include "platform/d3d/backend.h"
#include "platform/d3d/d3d8_fwd.h"

#include <deque>
#include <memory>
#include <vector>

namespace d3d {

class RecordingLog;

struct D3DTestHooks {
    // What the adapter states: its features, from which its answers (texture formats, D16,
    // multisampling) and its capability record are made, and its screen's mode. Read at every
    // question, so a test may change them between calls.
    BackendFeatures features;
    D3DDISPLAYMODE displayMode;
    std::deque<HRESULT> createDeviceResults;    // each CreateDevice that reaches the backend takes the first: a
                                                // failure fails it, D3D_OK lets it through
    std::deque<HRESULT> resetResults;           // the same for the devices' Reset
    std::deque<HRESULT> readTextureResults;     // the same for the backends' read-back of texture levels
    HRESULT cooperativeLevel = D3D_OK;          // D3DERR_DEVICELOST / D3DERR_DEVICENOTRESET put every device in that state;
                                                // a successful Reset while not reset sets it back to D3D_OK
    std::shared_ptr<RecordingLog> recording;    // set: devices draw into this log; null: with OpenGL
    std::vector<D3DPRESENT_PARAMETERS> created; // the parameters of every successful CreateDevice, in order
    std::vector<D3DPRESENT_PARAMETERS> resets;  // the parameters of every successful Reset, in order
};

// A capable adapter that needs no GL (RecordingBackend::offered(), a 1024 × 768 X8R8G8B8 screen at
// 60 Hz) whose devices draw into a new recording log.
std::shared_ptr<D3DTestHooks> RecordingHooks();
// This machine's OpenGL adapter as it states itself, its devices drawing with OpenGL.
std::shared_ptr<D3DTestHooks> OpenGlHooks();

// The backends of the hooks' adapter, as the hooks steer them.
std::shared_ptr<BackendFactory> HookedBackends(std::shared_ptr<D3DTestHooks> hooks);

} // namespace d3d
