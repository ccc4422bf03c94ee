#pragma once

// The rendering device: fixed-function drawing into a back buffer of its own, presented into the
// device window. Direct3D 8's calls, values and rules (see d3d8.h for the conventions).

#include "platform/d3d/d3d8_fwd.h"
#include "platform/d3d/d3d8_results.h"
#include "platform/d3d/d3d8_types.h"
#include "platform/d3d/device_limits.h"
#include "platform/d3d/present_window.h"
#include "platform/d3d/refusals.h"
#include "platform/d3d/state_blocks.h"
#include "platform/d3d/vertex_format.h"

#include <QImage>
#include <vector>

namespace d3d {

class DeviceCore;
struct DrawCall;

class Direct3DDevice8 {
public:
    ~Direct3DDevice8();
    Direct3DDevice8(const Direct3DDevice8&) = delete;
    Direct3DDevice8& operator=(const Direct3DDevice8&) = delete;

    // D3D_OK, D3DERR_DEVICELOST (nothing can be drawn; wait) or D3DERR_DEVICENOTRESET (call Reset).
    HRESULT TestCooperativeLevel();
    // New back buffer from the parameters (windowed 0 × 0: the window's client size, written back).
    // Textures and buffers of the managed pool stay valid; state blocks stay recorded; render
    // states go back to their defaults as Direct3D's do.
    HRESULT Reset(D3DPRESENT_PARAMETERS* parameters);
    // Shows the back buffer in the device window. Only whole-buffer presents (all arguments null).
    // The back buffer keeps the presented frame until the next drawing. The frame is read back
    // once, into one image the device keeps (made anew only when the back buffer's size changes);
    // the back-buffer surface hands that image out until the next drawing instead of reading again.
    // What the driver failed at while the frame was drawn (a texture level it would not take, left
    // out of the drawing) is returned here, once, where a lost device is reported too; the frame is
    // shown all the same.
    HRESULT Present(const RECT* sourceRect, const RECT* destRect, HWND destWindowOverride, const void* dirtyRegion);
    HRESULT GetBackBuffer(UINT index, D3DBACKBUFFER_TYPE type, Direct3DSurface8Ptr* backBuffer);
    HRESULT GetDeviceCaps(D3DCAPS8* caps);
    HRESULT GetDirect3D(Direct3D8Ptr* direct3d);
    HRESULT GetDisplayMode(D3DDISPLAYMODE* mode);

    // Resources. Textures: the formats the adapter offers (Direct3D8::CheckDeviceFormat); levels 0 =
    // the whole chain, more levels than the chain has are cut to the chain (GetLevelCount tells).
    // A DXT1 level holds rows of 4 × 4 blocks, 8 bytes each, a block also for sides below 4.
    HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                          Direct3DTexture8Ptr* texture);
    HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool, Direct3DVertexBuffer8Ptr* buffer);
    // 16-bit indices only.
    HRESULT CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool, Direct3DIndexBuffer8Ptr* buffer);

    // Frame.
    HRESULT BeginScene();
    HRESULT EndScene();
    // Clears the viewport (or the given rectangles within it). ZBUFFER without a depth buffer is an
    // invalid call. The stencil value is ignored (there is no stencil buffer).
    HRESULT Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z, DWORD stencil);

    // State. Set calls between BeginStateBlock and EndStateBlock are recorded, not applied.
    HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix);
    HRESULT GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix);
    HRESULT SetViewport(const D3DVIEWPORT8* viewport);
    HRESULT GetViewport(D3DVIEWPORT8* viewport);
    HRESULT SetMaterial(const D3DMATERIAL8* material);
    HRESULT GetMaterial(D3DMATERIAL8* material);
    // Light 0..7; only directional lights give light.
    HRESULT SetLight(DWORD index, const D3DLIGHT8* light);
    HRESULT GetLight(DWORD index, D3DLIGHT8* light);
    HRESULT LightEnable(DWORD index, BOOL enable);
    HRESULT GetLightEnable(DWORD index, BOOL* enable);
    HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value);
    HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value);
    // Stage 0 only draws; stages 1..7 are kept and answer Get calls.
    HRESULT SetTexture(DWORD stage, const Direct3DTexture8Ptr& texture);
    HRESULT GetTexture(DWORD stage, Direct3DTexture8Ptr* texture);
    HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value);
    HRESULT GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value);
    // A fixed-function vertex format (D3DFVF_ bits): XYZ or XYZRHW, optional NORMAL, DIFFUSE, TEX1.
    HRESULT SetVertexShader(DWORD fvf);
    HRESULT GetVertexShader(DWORD* fvf);
    HRESULT SetStreamSource(UINT stream, const Direct3DVertexBuffer8Ptr& buffer, UINT stride);
    HRESULT SetIndices(const Direct3DIndexBuffer8Ptr& buffer, UINT baseVertexIndex);

    // Drawing, inside BeginScene … EndScene, from stream 0 in the current vertex format.
    HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount);
    HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, UINT minIndex, UINT numVertices, UINT startIndex,
                                 UINT primitiveCount);
    HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* vertices, UINT stride);

    // State blocks: a token (never 0) for the Set calls made between begin and end; applying it
    // repeats exactly those calls in their order.
    HRESULT BeginStateBlock();
    HRESULT EndStateBlock(DWORD* token);
    HRESULT ApplyStateBlock(DWORD token);
    HRESULT DeleteStateBlock(DWORD token);

    // Beyond Direct3D: the last presented frame (what the device window shows), and the rule that
    // refused the last refused call of the device or of a resource made on it.
    QImage PresentedImage() const;
    Refusal LastRefusal() const;

    const std::shared_ptr<DeviceCore>& core() const { return core_; }

private:
    friend class Direct3D8;
    // textureFormats: the formats CreateTexture takes.
    Direct3DDevice8(Direct3D8Ptr direct3d, std::shared_ptr<DeviceCore> core, const D3DCAPS8& caps,
                    const D3DDISPLAYMODE& displayMode, std::vector<D3DFORMAT> textureFormats);

    // Fills in and checks the parameters, makes the back buffer, presents into the device window
    // (shown full screen for a full-screen device) and puts every state back to its default.
    HRESULT configure(HWND focusWindow, D3DPRESENT_PARAMETERS* parameters);
    HRESULT refuse(Refusal rule);
    // The checks every draw makes (a scene, a known primitive, a vertex format), and the call they
    // start; each Draw adds its source of vertices.
    HRESULT startDraw(D3DPRIMITIVETYPE type, UINT primitiveCount, DrawCall* call);
    // startDraw and the checks of a draw from stream 0, which it puts into the call; how many
    // vertices the stream holds.
    HRESULT startStreamDraw(D3DPRIMITIVETYPE type, UINT primitiveCount, DrawCall* call, std::uint64_t* vertexCount);
    // Hands a complete call to the backend unless it draws nothing or the device cannot draw.
    HRESULT submitDraw(const DrawCall& call);

    std::shared_ptr<DeviceCore> core_;
    Direct3D8Ptr direct3d_;
    D3DCAPS8 caps_;
    D3DDISPLAYMODE displayMode_;
    std::vector<D3DFORMAT> textureFormats_;
    HWND focusWindow_ = nullptr;
    PresentWindow window_;
    // The current vertex format's layout, worked out when it is set rather than at every draw.
    FvfLayout layout_;
    // What the Set calls bound; the drawing state keeps plain pointers to their data.
    Direct3DTexture8Ptr textures_[kTextureStages];
    Direct3DVertexBuffer8Ptr stream_;
    UINT streamStride_ = 0;
    Direct3DIndexBuffer8Ptr indices_;
    UINT baseVertex_ = 0;
    StateBlocks stateBlocks_;
};

} // namespace d3d
