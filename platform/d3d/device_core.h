#pragma once

// What a device shares with every resource made on it (a resource keeps it alive): the backend
// that carries out the device's calls, the back buffer's parameters and the frame last presented
// from it, the drawing state, whether the device can draw, resource numbers and the last refused
// call. It holds no resource handles, so resources that keep it alive make no cycle with it.

#include "platform/d3d/backend.h"
#include "platform/d3d/d3d8_types.h"
#include "platform/d3d/refusals.h"

#include <memory>

namespace d3d {

class DeviceCore {
public:
    explicit DeviceCore(std::unique_ptr<Backend> backend);
    DeviceCore(const DeviceCore&) = delete;
    DeviceCore& operator=(const DeviceCore&) = delete;

    Backend& backend() const { return *backend_; }

    // Drawing into the back buffer, carried out by the backend. What the driver fails at while
    // drawing (backend.h) does not stop the drawing; the first such failure is kept for Present.
    void clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z);
    void draw(const DrawCall& call);
    void drawImage(TextureData& picture, int x, int y, const RECT& clip, D3DCOLOR color);
    // The first failure kept since the last call, else D3D_OK.
    HRESULT takeDrawFailure();
    // Reads the back buffer into the device's one frame, which is made anew only when the back
    // buffer's size has changed: presenting allocates nothing.
    const QImage& readFrame();
    // The back buffer's pixels: the frame read at Present while nothing has been drawn since (the
    // back buffer still holds it), else read now into an image of their own.
    QImage backBufferImage() const;

    // Makes the back buffer for complete parameters (sizes filled in) and puts the drawing state
    // back to Direct3D's defaults, outside a scene.
    HRESULT configure(const D3DPRESENT_PARAMETERS& parameters);
    const D3DPRESENT_PARAMETERS& parameters() const { return parameters_; }

    // What drawing depends on, as the device's Set calls left it.
    DeviceState& state() { return state_; }
    const DeviceState& state() const { return state_; }
    bool inScene() const { return inScene_; }
    void setInScene(bool inScene) { inScene_ = inScene; }

    // D3D_OK, D3DERR_DEVICELOST (nothing can be drawn) or D3DERR_DEVICENOTRESET (after a failed Reset).
    HRESULT cooperativeLevel() const;
    bool canDraw() const { return cooperativeLevel() == D3D_OK; }
    void setResetPending(bool pending) { resetPending_ = pending; }

    // A number for a new texture or buffer, unique on the device.
    int newResourceId() { return nextResourceId_++; }

    HRESULT refuse(Refusal rule) { return refusals_.refuse(rule); }
    Refusal lastRefusal() const { return refusals_.last(); }

private:
    void setDefaultState();
    void keepDrawFailure(HRESULT hr);

    std::unique_ptr<Backend> backend_;
    D3DPRESENT_PARAMETERS parameters_;
    QImage frame_;
    bool frameCurrent_ = false; // frame_ holds what the back buffer holds
    HRESULT drawFailure_ = D3D_OK;
    DeviceState state_;
    bool inScene_ = false;
    bool resetPending_ = false;
    int nextResourceId_ = 1;
    RefusalRecord refusals_;
};

} // namespace d3d
