#include "platform/d3d/device_core.h"

#include "platform/d3d/d3d8_results.h"
#include "platform/d3d/direct3d8.h"
#include "platform/d3d/resources8.h"

#include <QEvent>
#include <QPainter>
#include <cmath>

namespace d3d {

// Paints the last presented frame into the device window, stretched to it as Direct3D's Present
// stretches the back buffer to the client area.
class PresentFilter : public QObject {
public:
    explicit PresentFilter(DeviceCore* core) : core_(core) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || core_->presented.isNull())
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget)
            return false;
        QPainter painter(widget);
        painter.drawImage(widget->rect(), core_->presented);
        return true;
    }

private:
    DeviceCore* core_;
};

DeviceCore::DeviceCore(Direct3D8Ptr d3d, std::shared_ptr<D3DTestHooks> h, std::unique_ptr<Backend> b)
    : direct3d(std::move(d3d)), hooks(std::move(h)), backend(std::move(b))
{
}

DeviceCore::~DeviceCore()
{
    releaseState();
    if (presentWindow && filter)
        presentWindow->removeEventFilter(filter);
    delete filter;
}

HRESULT DeviceCore::cooperativeLevel() const
{
    if (hooks && hooks->cooperativeLevel != D3D_OK)
        return hooks->cooperativeLevel;
    return resetPending ? D3DERR_DEVICENOTRESET : D3D_OK;
}

HRESULT DeviceCore::configure(HWND focus, D3DPRESENT_PARAMETERS* pp)
{
    if (!pp)
        return D3DERR_INVALIDCALL;
    focusWindow = focus;
    QWidget* window = pp->hDeviceWindow ? pp->hDeviceWindow : focus;
    if (pp->Windowed) {
        if (pp->BackBufferWidth == 0 || pp->BackBufferHeight == 0) {
            if (!window)
                return D3DERR_INVALIDCALL;
            // The client size in device pixels.
            const qreal ratio = window->devicePixelRatioF();
            if (pp->BackBufferWidth == 0)
                pp->BackBufferWidth = static_cast<UINT>(std::lround(window->width() * ratio));
            if (pp->BackBufferHeight == 0)
                pp->BackBufferHeight = static_cast<UINT>(std::lround(window->height() * ratio));
        }
    }
    if (pp->BackBufferWidth == 0 || pp->BackBufferHeight == 0 || pp->BackBufferWidth > 16384 ||
        pp->BackBufferHeight > 16384 || pp->BackBufferCount > 3 ||
        (pp->MultiSampleType != D3DMULTISAMPLE_NONE && pp->MultiSampleType != D3DMULTISAMPLE_2_SAMPLES) ||
        (pp->EnableAutoDepthStencil && pp->AutoDepthStencilFormat != D3DFMT_D16))
        return D3DERR_INVALIDCALL;
    if (pp->BackBufferFormat == D3DFMT_UNKNOWN)
        pp->BackBufferFormat = displayMode.Format;
    if (pp->BackBufferCount == 0)
        pp->BackBufferCount = 1;

    const HRESULT hr = backend->configure(*pp);
    if (FAILED(hr))
        return hr;
    parameters = *pp;

    if (presentWindow != window) {
        if (presentWindow && filter)
            presentWindow->removeEventFilter(filter);
        presentWindow = window;
        if (!filter)
            filter = new PresentFilter(this);
        if (window)
            window->installEventFilter(filter);
    }
    // Full screen: the device window's top-level window covers the screen; back to windowed, it
    // is shown normally again.
    if (!pp->Windowed && window) {
        fullScreenWindow = window->window();
        fullScreenWindow->showFullScreen();
    } else if (pp->Windowed && fullScreenWindow) {
        fullScreenWindow->showNormal();
        fullScreenWindow = nullptr;
    }
    presented = QImage();
    setDefaultState();
    return D3D_OK;
}

void DeviceCore::setDefaultState()
{
    DeviceState s;
    DWORD* rs = s.renderStates;
    rs[D3DRS_ZENABLE] = parameters.EnableAutoDepthStencil ? D3DZB_TRUE : D3DZB_FALSE;
    rs[D3DRS_SHADEMODE] = D3DSHADE_GOURAUD;
    rs[D3DRS_SRCBLEND] = D3DBLEND_ONE;
    rs[D3DRS_DESTBLEND] = D3DBLEND_ZERO;
    rs[D3DRS_CULLMODE] = D3DCULL_CCW;
    rs[D3DRS_ALPHAFUNC] = D3DCMP_ALWAYS;
    rs[D3DRS_FOGEND] = FloatToDWORD(1.0f);
    rs[D3DRS_FOGDENSITY] = FloatToDWORD(1.0f);
    rs[D3DRS_CLIPPING] = TRUE;
    rs[D3DRS_LIGHTING] = TRUE;
    rs[D3DRS_COLORVERTEX] = TRUE;
    rs[D3DRS_LOCALVIEWER] = TRUE;
    rs[D3DRS_MULTISAMPLEANTIALIAS] = TRUE;
    for (DWORD stage = 0; stage < 8; ++stage) {
        DWORD* ts = s.stageStates[stage];
        ts[D3DTSS_COLOROP] = stage == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
        ts[D3DTSS_COLORARG1] = D3DTA_TEXTURE;
        ts[D3DTSS_COLORARG2] = D3DTA_CURRENT;
        ts[D3DTSS_ALPHAOP] = stage == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
        ts[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
        ts[D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
        ts[D3DTSS_MAGFILTER] = D3DTEXF_POINT;
        ts[D3DTSS_MINFILTER] = D3DTEXF_POINT;
        ts[D3DTSS_MIPFILTER] = D3DTEXF_NONE;
        ts[D3DTSS_MAXANISOTROPY] = 1;
    }
    for (D3DMATRIX* m : {&s.world, &s.view, &s.projection}) {
        *m = D3DMATRIX{};
        m->_11 = m->_22 = m->_33 = m->_44 = 1.0f;
    }
    s.viewport.Width = parameters.BackBufferWidth;
    s.viewport.Height = parameters.BackBufferHeight;
    for (D3DLIGHT8& light : s.lights) {
        light.Diffuse = {1, 1, 1, 0};
        light.Direction = {0, 0, 1};
    }
    state = s;
    for (auto& t : textures)
        t.reset();
    stream.reset();
    indices.reset();
    streamStride = 0;
    baseVertex = 0;
    inScene = false;
    recording.reset();
    backend->stateChanged();
}

void DeviceCore::releaseState()
{
    for (auto& t : textures)
        t.reset();
    for (auto*& t : state.textures)
        t = nullptr;
    stream.reset();
    indices.reset();
    recording.reset();
    stateBlocks.clear();
}

void DeviceCore::showPresented(const QImage& frame)
{
    presented = frame;
    if (presentWindow)
        presentWindow->update();
}

} // namespace d3d
