#pragma once

// What a device is made of, shared by the device object and every resource made on it (a
// resource keeps its device's backend alive).

#include "platform/d3d/backend.h"
#include "platform/d3d/d3d8_fwd.h"
#include "platform/d3d/d3d8_types.h"

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>

namespace d3d {

class PresentFilter;

// Set calls recorded between BeginStateBlock and EndStateBlock, replayed in their order.
struct StateBlock {
    std::vector<std::function<void(Direct3DDevice8&)>> calls;
};

class DeviceCore {
public:
    DeviceCore(Direct3D8Ptr direct3d, std::shared_ptr<D3DTestHooks> hooks, std::unique_ptr<Backend> backend);
    ~DeviceCore();

    // Fills in the window size, shows or restores full screen, makes the back buffer and puts the
    // state back to Direct3D's defaults.
    HRESULT configure(HWND focusWindow, D3DPRESENT_PARAMETERS* parameters);
    void setDefaultState();
    // Drops every reference the device state holds (textures, buffers, state blocks).
    void releaseState();
    HRESULT cooperativeLevel() const;
    bool canDraw() const { return cooperativeLevel() == 0; }

    void showPresented(const QImage& frame);

    Direct3D8Ptr direct3d;
    std::shared_ptr<D3DTestHooks> hooks;
    std::unique_ptr<Backend> backend;
    D3DCAPS8 caps;
    D3DDISPLAYMODE displayMode;
    D3DPRESENT_PARAMETERS parameters;
    HWND focusWindow = nullptr;
    QPointer<QWidget> presentWindow;
    QPointer<QWidget> fullScreenWindow;
    PresentFilter* filter = nullptr;
    QImage presented;
    bool resetPending = false;

    DeviceState state;
    Direct3DTexture8Ptr textures[8];
    Direct3DVertexBuffer8Ptr stream;
    UINT streamStride = 0;
    Direct3DIndexBuffer8Ptr indices;
    UINT baseVertex = 0;
    bool inScene = false;

    std::unique_ptr<StateBlock> recording;
    std::map<DWORD, StateBlock> stateBlocks;
    DWORD nextStateBlock = 1;
    int nextResourceId = 1;
};

} // namespace d3d
