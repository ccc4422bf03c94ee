#include "viewport/canvas/sf_canvas.h"

// The control's device: creation of its graphics objects, the windowed and full-screen devices,
// Reset, and the default state that initDefaults puts on the device.
namespace orbicam {

using namespace d3d;

void sfCanvas::create(DirectX8Ref dx)
{
    d3dx8_ = D3DX8::Create();
    dx_ = std::move(dx);
    d3d_ = dx_->Direct3DCreate();
    viewport_.X = 0;
    viewport_.Y = 0;
    viewport_.MinZ = 0.0f;
    viewport_.MaxZ = 1.0f;
    d3d_->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &displayMode_);
    if (SUCCEEDED(d3d_->CheckDeviceFormat(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, displayMode_.Format,
                                          D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE, D3DFMT_D16))) {
        present_.EnableAutoDepthStencil = TRUE;
        present_.AutoDepthStencilFormat = D3DFMT_D16;
    }
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    view_ = world_ = projection_ = identity;
}

Direct3DDevice8& sfCanvas::device() const
{
    if (!device_)
        raiseNoDevice();
    return *device_;
}

void sfCanvas::releaseFont()
{
    font_.reset();
}

void sfCanvas::releaseDevice()
{
    releaseFont();
    releaseSky();
    device_.reset();
}

void sfCanvas::fillPresentParameters(bool windowed, int width, int height)
{
    const BOOL depth = present_.EnableAutoDepthStencil;
    const D3DFORMAT depthFormat = present_.AutoDepthStencilFormat;
    present_ = D3DPRESENT_PARAMETERS{};
    present_.BackBufferWidth = windowed ? 0 : UINT(width);
    present_.BackBufferHeight = windowed ? 0 : UINT(height);
    present_.BackBufferFormat = displayMode_.Format;
    present_.BackBufferCount = !windowed && tripleBuffer_ ? 2 : 1;
    const bool multisample = multisampleAvailable_ && antiAlias_;
    present_.MultiSampleType = multisample ? D3DMULTISAMPLE_2_SAMPLES : D3DMULTISAMPLE_NONE;
    present_.SwapEffect = windowed || multisample ? D3DSWAPEFFECT_DISCARD : D3DSWAPEFFECT_FLIP;
    present_.hDeviceWindow = windowed ? client_ : topLevel_.data();
    present_.Windowed = windowed ? TRUE : FALSE;
    present_.EnableAutoDepthStencil = depth;
    present_.AutoDepthStencilFormat = depthFormat;
}

void sfCanvas::setViewportOnDevice()
{
    check(device().SetViewport(&viewport_));
}

void sfCanvas::Startup()
{
    check(d3d_->GetDeviceCaps(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, &caps_));
    const bool hardwareLighting = caps_.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT;
    if (hardwareLighting && (caps_.DevCaps & D3DDEVCAPS_PUREDEVICE))
        fullScreenBehaviour_ = D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_PUREDEVICE;
    else if (hardwareLighting)
        fullScreenBehaviour_ = D3DCREATE_HARDWARE_VERTEXPROCESSING;
    else
        fullScreenBehaviour_ = D3DCREATE_SOFTWARE_VERTEXPROCESSING;
    Windowed();
    light_.Type = D3DLIGHT_DIRECTIONAL;
    light_.Range = 1.0f;
    light_.Position = {};
    light_.Position.x = light_.Position.y = light_.Position.z = 1.0f;
    frameRate_.start();
}

bool sfCanvas::Windowed()
{
    releaseFont();
    deleteSkyStateBlock();
    if (QWidget::mouseGrabber() == this)
        releaseMouse();
    ok_ = false;
    fillPresentParameters(true, 0, 0);
    const QSize pixels = pixelSize();
    viewport_.Width = DWORD(pixels.width());
    viewport_.Height = DWORD(pixels.height());
    if (!device_) {
        DeviceRef made;
        check(d3d_->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, client_, D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                                 &present_, &made));
        device_ = made;
        watchPaint();
    } else if (!isWindowed_) {
        // Back from full screen: the top-level window returns to where it was.
        check(device_->Reset(&present_));
        if (topLevel_ && savedWindowRect_.isValid())
            topLevel_->setGeometry(savedWindowRect_);
    }
    if (device_) {
        setViewportOnDevice();
        ok_ = true;
    }
    isWindowed_ = true;
    return ok_;
}

bool sfCanvas::FullScreen(qint32& width, qint32& height)
{
    ok_ = false;
    releaseFont();
    deleteSkyStateBlock();
    if (isVisible())
        grabMouse();
    if (!topLevel_)
        topLevel_ = window();
    if (width == 0) {
        width = qint32(displayMode_.Width);
        height = qint32(displayMode_.Height);
    }
    // Models made on the old device must be loaded again on the new one.
    releaseDevice();
    fillPresentParameters(false, width, height);
    viewport_.Width = DWORD(width);
    viewport_.Height = DWORD(height);
    if (isWindowed_)
        savedWindowRect_ = topLevel_->geometry();

    // Too little video memory: once more with one back buffer and no multisampling.
    auto reduce = [this] {
        if (tripleBuffer_)
            present_.BackBufferCount = 1;
        if (antiAlias_)
            present_.MultiSampleType = D3DMULTISAMPLE_NONE;
    };
    DeviceRef made;
    HRESULT hr = d3d_->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, topLevel_.data(), fullScreenBehaviour_, &present_,
                                    &made);
    if (hr == D3DERR_OUTOFVIDEOMEMORY) {
        reduce();
        hr = d3d_->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, topLevel_.data(), fullScreenBehaviour_, &present_,
                                &made);
    }
    if (SUCCEEDED(hr)) {
        device_ = made;
        watchPaint();
    }

    if (device_) {
        device_->SetViewport(&viewport_);
        hr = device_->Reset(&present_);
        if (hr == D3DERR_OUTOFVIDEOMEMORY) {
            reduce();
            hr = device_->Reset(&present_);
        }
        ok_ = SUCCEEDED(hr);
        // A device that could not be reset is of no use; without one a later Windowed makes a new
        // windowed device.
        if (!ok_)
            releaseDevice();
    }
    isWindowed_ = !ok_;
    if (!ok_ && QWidget::mouseGrabber() == this)
        releaseMouse();
    return ok_;
}

void sfCanvas::Reset()
{
    if (!device_)
        return;
    const HRESULT level = device_->TestCooperativeLevel();
    if (level != D3D_OK && level != D3DERR_DEVICENOTRESET)
        return;
    releaseFont();
    deleteSkyStateBlock();
    // A windowed back buffer follows the control's new size.
    if (present_.Windowed) {
        present_.BackBufferWidth = 0;
        present_.BackBufferHeight = 0;
    }
    // The device's reset gives it a viewport over its whole back buffer; the control's own viewport
    // goes on the device only with a new device (Windowed, FullScreen). Setting it here would fail
    // whenever the two differ, as after a full-screen device smaller than the display is resized.
    check(device_->Reset(&present_));
    initDefaults();
}

void sfCanvas::initDefaults()
{
    Direct3DDevice8& d = device();
    defaultMaterial_ = D3DMATERIAL8{};
    defaultMaterial_.Diffuse = defaultMaterial_.Ambient = defaultMaterial_.Specular = {1.0f, 1.0f, 1.0f, 1.0f};
    defaultMaterial_.Emissive = {0.0f, 0.0f, 0.0f, 0.0f};
    defaultMaterial_.Power = 32.0f;
    check(d.SetTransform(D3DTS_WORLD, &world_));
    setProjection();
    check(d.SetTransform(D3DTS_VIEW, &view_));

    check(d.SetRenderState(D3DRS_DITHERENABLE, FALSE));
    check(d.SetRenderState(D3DRS_AMBIENT, D3DCOLOR_ARGB(255, 80, 80, 80)));
    check(d.SetRenderState(D3DRS_SPECULARENABLE, FALSE));
    check(d.SetRenderState(D3DRS_CLIPPING, TRUE));
    check(d.SetRenderState(D3DRS_SHADEMODE, D3DSHADE_GOURAUD));

    check(d.SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE));
    check(d.SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE));
    check(d.SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE));
    check(d.SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE));
    check(d.SetTextureStageState(0, D3DTSS_MIPFILTER, D3DTEXF_LINEAR));
    check(d.SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE));

    if (anisotropicFilter_ && (caps_.RasterCaps & D3DPRASTERCAPS_ANISOTROPY)) {
        if (caps_.TextureFilterCaps & D3DPTFILTERCAPS_MINFANISOTROPY)
            check(d.SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_ANISOTROPIC));
        if (caps_.TextureFilterCaps & D3DPTFILTERCAPS_MAGFANISOTROPY)
            check(d.SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_ANISOTROPIC));
        check(d.SetTextureStageState(0, D3DTSS_MAXANISOTROPY, caps_.MaxAnisotropy));
    } else {
        check(d.SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_LINEAR));
        check(d.SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR));
    }

    // Whether full-screen multisampling is possible decides the next device's parameters.
    multisampleAvailable_ = false;
    if (SUCCEEDED(d3d_->CheckDeviceMultiSampleType(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, present_.BackBufferFormat,
                                                   FALSE, D3DMULTISAMPLE_2_SAMPLES))
        && antiAlias_) {
        check(d.SetRenderState(D3DRS_MULTISAMPLEANTIALIAS, TRUE));
        multisampleAvailable_ = true;
    }
    if (caps_.RasterCaps & D3DPRASTERCAPS_MIPMAPLODBIAS)
        check(d.SetTextureStageState(0, D3DTSS_MIPMAPLODBIAS, FloatToDWORD(-1.5f)));

    check(d.SetRenderState(D3DRS_COLORVERTEX, TRUE));
    check(d.SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA));
    check(d.SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA));
    check(d.SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE));
    if (caps_.AlphaCmpCaps & D3DPCMPCAPS_GREATEREQUAL) {
        check(d.SetRenderState(D3DRS_ALPHAREF, 16));
        check(d.SetRenderState(D3DRS_ALPHATESTENABLE, TRUE));
        check(d.SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL));
    }

    check(d.SetMaterial(&defaultMaterial_));
    check(d.LightEnable(0, TRUE));
    check(d.SetRenderState(D3DRS_LIGHTING, TRUE));
    SetupPixelFog(qint32(fog_), fogFactor_);

    FontRef made;
    check(D3DXCreateFont(device_, font(), &made));
    font_ = made;

    buildSky();
    updateSunLight();
}

} // namespace orbicam
