#include "platform/d3d/direct3d8.h"

#include "platform/d3d/device8.h"
#include "platform/d3d/device_core.h"
#include "platform/d3d/gl_backend.h"
#include "platform/d3d/gl_context.h"
#include "platform/d3d/gl_mapping.h"
#include "platform/d3d/recording_backend.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

namespace d3d {

namespace {
// Textures above this side are refused: a file's size asks for no more memory than this.
constexpr DWORD kLargestTexture = 4096;
} // namespace

// What the adapter offers, read once from a short-lived GL context.
class AdapterProbe {
public:
    bool probed = false;
    bool available = false;
    GlFeatures features;

    void probe()
    {
        if (probed)
            return;
        probed = true;
        GlContext context;
        available = context.create();
        if (available)
            features = context.features();
    }
};

DirectX8Ptr DirectX8::Create() { return std::make_shared<DirectX8>(); }

Direct3D8Ptr DirectX8::Direct3DCreate() { return std::make_shared<Direct3D8>(); }

Direct3D8::Direct3D8() : probe_(std::make_unique<AdapterProbe>()) {}

Direct3D8::~Direct3D8() = default;

void Direct3D8::SetTestHooks(std::shared_ptr<D3DTestHooks> hooks) { hooks_ = std::move(hooks); }

AdapterProbe& Direct3D8::probe()
{
    // A recording device needs no GL: it answers as a capable adapter unless the hooks say more.
    if (!(hooks_ && hooks_->recording))
        probe_->probe();
    return *probe_;
}

UINT Direct3D8::GetAdapterCount() const { return 1; }

HRESULT Direct3D8::GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode)
{
    if (!mode || adapter != 0)
        return D3DERR_INVALIDCALL;
    if (hooks_ && hooks_->displayMode) {
        *mode = *hooks_->displayMode;
        return D3D_OK;
    }
    *mode = D3DDISPLAYMODE{};
    QScreen* screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
    if (!screen) {
        mode->Width = 1024;
        mode->Height = 768;
        mode->RefreshRate = 60;
        mode->Format = D3DFMT_X8R8G8B8;
        return D3D_OK;
    }
    const QSize size = screen->geometry().size() * screen->devicePixelRatio();
    mode->Width = static_cast<UINT>(size.width());
    mode->Height = static_cast<UINT>(size.height());
    mode->RefreshRate = static_cast<UINT>(std::lround(screen->refreshRate()));
    mode->Format = screen->depth() >= 24 ? D3DFMT_X8R8G8B8 : D3DFMT_R5G6B5;
    return D3D_OK;
}

HRESULT Direct3D8::CheckDeviceFormat(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat, DWORD usage,
                                     D3DRESOURCETYPE resourceType, D3DFORMAT checkFormat)
{
    if (adapter != 0 || type != D3DDEVTYPE_HAL || BytesPerPixel(adapterFormat) == 0)
        return D3DERR_INVALIDCALL;
    if (usage & D3DUSAGE_DEPTHSTENCIL) {
        if (resourceType != D3DRTYPE_SURFACE || checkFormat != D3DFMT_D16)
            return D3DERR_NOTAVAILABLE;
        if (hooks_ && hooks_->depthD16)
            return *hooks_->depthD16 ? D3D_OK : D3DERR_NOTAVAILABLE;
        return probe().available || (hooks_ && hooks_->recording) ? D3D_OK : D3DERR_NOTAVAILABLE;
    }
    if (usage & D3DUSAGE_RENDERTARGET)
        return D3DERR_NOTAVAILABLE;
    if (resourceType == D3DRTYPE_TEXTURE || resourceType == D3DRTYPE_SURFACE)
        return gl::TextureFormatOf(checkFormat).supported ? D3D_OK : D3DERR_NOTAVAILABLE;
    return D3DERR_NOTAVAILABLE;
}

HRESULT Direct3D8::CheckDepthStencilMatch(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat,
                                          D3DFORMAT renderTargetFormat, D3DFORMAT depthStencilFormat)
{
    if (adapter != 0 || type != D3DDEVTYPE_HAL || BytesPerPixel(adapterFormat) == 0 ||
        BytesPerPixel(renderTargetFormat) == 0)
        return D3DERR_INVALIDCALL;
    return CheckDeviceFormat(adapter, type, adapterFormat, D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE, depthStencilFormat);
}

HRESULT Direct3D8::CheckDeviceMultiSampleType(UINT adapter, D3DDEVTYPE type, D3DFORMAT surfaceFormat, BOOL,
                                              D3DMULTISAMPLE_TYPE multiSampleType)
{
    if (adapter != 0 || type != D3DDEVTYPE_HAL || BytesPerPixel(surfaceFormat) == 0)
        return D3DERR_INVALIDCALL;
    if (multiSampleType == D3DMULTISAMPLE_NONE)
        return D3D_OK;
    if (multiSampleType != D3DMULTISAMPLE_2_SAMPLES)
        return D3DERR_NOTAVAILABLE;
    if (hooks_ && hooks_->multisample2)
        return *hooks_->multisample2 ? D3D_OK : D3DERR_NOTAVAILABLE;
    if (hooks_ && hooks_->recording)
        return D3D_OK;
    return probe().features.maxSamples >= 2 ? D3D_OK : D3DERR_NOTAVAILABLE;
}

HRESULT Direct3D8::GetDeviceCaps(UINT adapter, D3DDEVTYPE type, D3DCAPS8* caps)
{
    if (!caps || adapter != 0 || type != D3DDEVTYPE_HAL)
        return D3DERR_INVALIDCALL;
    if (hooks_ && hooks_->caps) {
        *caps = *hooks_->caps;
        return D3D_OK;
    }
    GlFeatures features;
    if (hooks_ && hooks_->recording) {
        features.anisotropy = true;
        features.maxAnisotropy = 16;
        features.maxSamples = 4;
        features.nonPowerOfTwo = true;
        features.maxTextureSize = 8192;
    } else {
        AdapterProbe& p = probe();
        if (!p.available)
            return D3DERR_NOTAVAILABLE;
        features = p.features;
    }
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
    if (features.anisotropy && features.maxAnisotropy > 1.0f) {
        c.RasterCaps |= D3DPRASTERCAPS_ANISOTROPY;
        c.TextureFilterCaps |= D3DPTFILTERCAPS_MINFANISOTROPIC | D3DPTFILTERCAPS_MAGFANISOTROPIC;
        c.MaxAnisotropy = static_cast<DWORD>(features.maxAnisotropy);
    }
    c.AlphaCmpCaps = 0xFF; // every comparison
    c.TextureCaps = D3DPTEXTURECAPS_PERSPECTIVE | D3DPTEXTURECAPS_ALPHA | D3DPTEXTURECAPS_MIPMAP;
    if (!features.nonPowerOfTwo)
        c.TextureCaps |= D3DPTEXTURECAPS_POW2;
    c.MaxTextureWidth = c.MaxTextureHeight = std::min<DWORD>(kLargestTexture, static_cast<DWORD>(features.maxTextureSize));
    c.MaxActiveLights = 8;
    *caps = c;
    return D3D_OK;
}

HRESULT Direct3D8::CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD behaviourFlags,
                                D3DPRESENT_PARAMETERS* parameters, Direct3DDevice8Ptr* device)
{
    if (!device)
        return D3DERR_INVALIDCALL;
    device->reset();
    if (!parameters || adapter != 0 || type != D3DDEVTYPE_HAL ||
        !(behaviourFlags & (D3DCREATE_SOFTWARE_VERTEXPROCESSING | D3DCREATE_HARDWARE_VERTEXPROCESSING |
                            D3DCREATE_MIXED_VERTEXPROCESSING)))
        return D3DERR_INVALIDCALL;
    if (hooks_ && !hooks_->createDeviceResults.empty()) {
        const HRESULT planned = hooks_->createDeviceResults.front();
        hooks_->createDeviceResults.pop_front();
        if (FAILED(planned))
            return planned;
    }
    D3DCAPS8 caps;
    HRESULT hr = GetDeviceCaps(adapter, type, &caps);
    if (FAILED(hr))
        return hr;
    if (parameters->MultiSampleType != D3DMULTISAMPLE_NONE &&
        FAILED(CheckDeviceMultiSampleType(adapter, type, parameters->BackBufferFormat, parameters->Windowed,
                                          parameters->MultiSampleType)))
        return D3DERR_INVALIDCALL;
    if (parameters->EnableAutoDepthStencil &&
        FAILED(CheckDeviceFormat(adapter, type, parameters->BackBufferFormat == D3DFMT_UNKNOWN ? D3DFMT_X8R8G8B8
                                                                                                : parameters->BackBufferFormat,
                                 D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE, parameters->AutoDepthStencilFormat)))
        return D3DERR_INVALIDCALL;
    std::unique_ptr<Backend> backend;
    if (hooks_ && hooks_->recording)
        backend = std::make_unique<RecordingBackend>(hooks_->recording);
    else
        backend = std::make_unique<GlBackend>();
    auto core = std::make_shared<DeviceCore>(shared_from_this(), hooks_, std::move(backend));
    core->caps = caps;
    GetAdapterDisplayMode(adapter, &core->displayMode);
    hr = core->configure(focusWindow, parameters);
    if (FAILED(hr))
        return hr;
    *device = std::make_shared<Direct3DDevice8>(core);
    if (hooks_)
        hooks_->created.push_back(*parameters);
    return D3D_OK;
}

} // namespace d3d
