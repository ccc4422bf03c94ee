#include "platform/d3d/direct3d8.h"

#include "platform/d3d/backend.h"
#include "platform/d3d/device8.h"
#include "platform/d3d/device_core.h"
#include "platform/d3d/gl_backend.h"

#include <algorithm>

namespace d3d {

namespace {
// Direct3D's capability record for what a backend offers.
D3DCAPS8 CapsFor(const BackendFeatures& features)
{
    D3DCAPS8 c;
    c.DeviceType = D3DDEVTYPE_HAL;
    c.AdapterOrdinal = 0;
    // GL's fixed function transforms and lights the vertices itself.
    c.DevCaps = D3DDEVCAPS_HWTRANSFORMANDLIGHT;
    c.RasterCaps = D3DPRASTERCAPS_DITHER | D3DPRASTERCAPS_ZTEST | D3DPRASTERCAPS_FOGTABLE | D3DPRASTERCAPS_WFOG |
                   D3DPRASTERCAPS_ZFOG | D3DPRASTERCAPS_MIPMAPLODBIAS;
    c.TextureFilterCaps = D3DPTFILTERCAPS_MINFPOINT | D3DPTFILTERCAPS_MINFLINEAR | D3DPTFILTERCAPS_MIPFPOINT |
                          D3DPTFILTERCAPS_MIPFLINEAR | D3DPTFILTERCAPS_MAGFPOINT | D3DPTFILTERCAPS_MAGFLINEAR;
    c.MaxAnisotropy = 1;
    if (features.maxAnisotropy > 1.0f) {
        c.RasterCaps |= D3DPRASTERCAPS_ANISOTROPY;
        c.TextureFilterCaps |= D3DPTFILTERCAPS_MINFANISOTROPIC | D3DPTFILTERCAPS_MAGFANISOTROPIC;
        c.MaxAnisotropy = static_cast<DWORD>(features.maxAnisotropy);
    }
    c.AlphaCmpCaps = 0xFF; // every comparison
    c.TextureCaps = D3DPTEXTURECAPS_PERSPECTIVE | D3DPTEXTURECAPS_ALPHA | D3DPTEXTURECAPS_MIPMAP;
    if (!features.nonPowerOfTwo)
        c.TextureCaps |= D3DPTEXTURECAPS_POW2;
    c.MaxTextureWidth = c.MaxTextureHeight = std::min<DWORD>(kLargestTexture, features.maxTextureSize);
    c.MaxActiveLights = kLights;
    return c;
}

bool isAdapter(UINT adapter, D3DDEVTYPE type) { return adapter == 0 && type == D3DDEVTYPE_HAL; }
} // namespace

DirectX8Ptr DirectX8::Create() { return Create(MakeGlBackendFactory()); }

DirectX8Ptr DirectX8::Create(std::shared_ptr<BackendFactory> backends)
{
    return std::make_shared<DirectX8>(std::move(backends));
}

DirectX8::DirectX8(std::shared_ptr<BackendFactory> backends) : backends_(std::move(backends)) {}

Direct3D8Ptr DirectX8::Direct3DCreate() { return std::make_shared<Direct3D8>(backends_); }

Direct3D8::Direct3D8(std::shared_ptr<BackendFactory> factory) : factory_(std::move(factory)) {}

Direct3D8::~Direct3D8() = default;

UINT Direct3D8::GetAdapterCount() const { return 1; }

HRESULT Direct3D8::GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode)
{
    if (!mode)
        return refusals_.refuse(Refusal::NullPointer);
    if (adapter != 0)
        return refusals_.refuse(Refusal::UnknownAdapter);
    *mode = factory_->displayMode();
    return D3D_OK;
}

HRESULT Direct3D8::CheckDeviceFormat(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat, DWORD usage,
                                     D3DRESOURCETYPE resourceType, D3DFORMAT checkFormat)
{
    if (!isAdapter(adapter, type))
        return refusals_.refuse(Refusal::UnknownAdapter);
    if (BytesPerPixel(adapterFormat) == 0)
        return refusals_.refuse(Refusal::UnknownFormat);
    if (usage & D3DUSAGE_DEPTHSTENCIL) {
        if (resourceType != D3DRTYPE_SURFACE || checkFormat != D3DFMT_D16)
            return D3DERR_NOTAVAILABLE;
        return factory_->features().depth16 ? D3D_OK : D3DERR_NOTAVAILABLE;
    }
    if (usage & D3DUSAGE_RENDERTARGET)
        return D3DERR_NOTAVAILABLE;
    if (resourceType != D3DRTYPE_TEXTURE && resourceType != D3DRTYPE_SURFACE)
        return D3DERR_NOTAVAILABLE;
    const std::vector<D3DFORMAT> formats = factory_->features().textureFormats;
    return std::find(formats.begin(), formats.end(), checkFormat) != formats.end() ? D3D_OK : D3DERR_NOTAVAILABLE;
}

HRESULT Direct3D8::CheckDepthStencilMatch(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat,
                                          D3DFORMAT renderTargetFormat, D3DFORMAT depthStencilFormat)
{
    if (!isAdapter(adapter, type))
        return refusals_.refuse(Refusal::UnknownAdapter);
    if (BytesPerPixel(adapterFormat) == 0 || BytesPerPixel(renderTargetFormat) == 0)
        return refusals_.refuse(Refusal::UnknownFormat);
    return CheckDeviceFormat(adapter, type, adapterFormat, D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE, depthStencilFormat);
}

HRESULT Direct3D8::CheckDeviceMultiSampleType(UINT adapter, D3DDEVTYPE type, D3DFORMAT surfaceFormat, BOOL,
                                              D3DMULTISAMPLE_TYPE multiSampleType)
{
    if (!isAdapter(adapter, type))
        return refusals_.refuse(Refusal::UnknownAdapter);
    if (BytesPerPixel(surfaceFormat) == 0)
        return refusals_.refuse(Refusal::UnknownFormat);
    if (multiSampleType == D3DMULTISAMPLE_NONE)
        return D3D_OK;
    if (multiSampleType != D3DMULTISAMPLE_2_SAMPLES)
        return D3DERR_NOTAVAILABLE;
    return factory_->features().maxSamples >= 2 ? D3D_OK : D3DERR_NOTAVAILABLE;
}

HRESULT Direct3D8::GetDeviceCaps(UINT adapter, D3DDEVTYPE type, D3DCAPS8* caps)
{
    if (!caps)
        return refusals_.refuse(Refusal::NullPointer);
    if (!isAdapter(adapter, type))
        return refusals_.refuse(Refusal::UnknownAdapter);
    const BackendFeatures features = factory_->features();
    if (!features.available)
        return D3DERR_NOTAVAILABLE;
    *caps = CapsFor(features);
    return D3D_OK;
}

HRESULT Direct3D8::CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD behaviourFlags,
                                D3DPRESENT_PARAMETERS* parameters, Direct3DDevice8Ptr* device)
{
    if (!device)
        return refusals_.refuse(Refusal::NullPointer);
    device->reset();
    if (!parameters)
        return refusals_.refuse(Refusal::NullPointer);
    if (!isAdapter(adapter, type))
        return refusals_.refuse(Refusal::UnknownAdapter);
    if (!(behaviourFlags & (D3DCREATE_SOFTWARE_VERTEXPROCESSING | D3DCREATE_HARDWARE_VERTEXPROCESSING |
                            D3DCREATE_MIXED_VERTEXPROCESSING)))
        return refusals_.refuse(Refusal::VertexProcessing);
    D3DCAPS8 caps;
    HRESULT hr = GetDeviceCaps(adapter, type, &caps);
    if (FAILED(hr))
        return hr;
    if (parameters->MultiSampleType != D3DMULTISAMPLE_NONE &&
        FAILED(CheckDeviceMultiSampleType(adapter, type, parameters->BackBufferFormat, parameters->Windowed,
                                          parameters->MultiSampleType)))
        return refusals_.refuse(Refusal::MultiSampleType);
    const D3DFORMAT format = parameters->BackBufferFormat == D3DFMT_UNKNOWN ? D3DFMT_X8R8G8B8 : parameters->BackBufferFormat;
    if (parameters->EnableAutoDepthStencil &&
        FAILED(CheckDeviceFormat(adapter, type, format, D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE,
                                 parameters->AutoDepthStencilFormat)))
        return refusals_.refuse(Refusal::DepthFormat);
    D3DDISPLAYMODE mode;
    GetAdapterDisplayMode(adapter, &mode);
    auto core = std::make_shared<DeviceCore>(factory_->create());
    Direct3DDevice8Ptr made(
        new Direct3DDevice8(shared_from_this(), core, caps, mode, factory_->features().textureFormats));
    hr = made->configure(focusWindow, parameters);
    if (FAILED(hr)) {
        // The device's refusal, if it was one, is this call's.
        if (hr == D3DERR_INVALIDCALL)
            refusals_.refuse(core->lastRefusal());
        return hr;
    }
    *device = made;
    return D3D_OK;
}

} // namespace d3d
