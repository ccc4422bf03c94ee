#include "platform/d3d/device_core.h"

#include <utility>

namespace d3d {

DeviceCore::DeviceCore(std::unique_ptr<Backend> backend) : backend_(std::move(backend)) {}

HRESULT DeviceCore::cooperativeLevel() const
{
    const HRESULT level = backend_->cooperativeLevel();
    if (FAILED(level))
        return level;
    return resetPending_ ? D3DERR_DEVICENOTRESET : D3D_OK;
}

HRESULT DeviceCore::configure(const D3DPRESENT_PARAMETERS& parameters)
{
    const HRESULT hr = backend_->configure(parameters);
    if (FAILED(hr))
        return hr;
    parameters_ = parameters;
    setDefaultState();
    inScene_ = false;
    frameCurrent_ = false;
    return D3D_OK;
}

void DeviceCore::clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z)
{
    frameCurrent_ = false;
    backend_->clear(state_, count, rects, flags, color, z);
}

void DeviceCore::draw(const DrawCall& call)
{
    frameCurrent_ = false;
    keepDrawFailure(backend_->draw(state_, call));
}

void DeviceCore::drawImage(TextureData& picture, int x, int y, const RECT& clip, D3DCOLOR color)
{
    frameCurrent_ = false;
    keepDrawFailure(backend_->drawImage(state_, picture, x, y, clip, color));
}

void DeviceCore::keepDrawFailure(HRESULT hr)
{
    if (FAILED(hr) && SUCCEEDED(drawFailure_))
        drawFailure_ = hr;
}

HRESULT DeviceCore::takeDrawFailure() { return std::exchange(drawFailure_, D3D_OK); }

const QImage& DeviceCore::readFrame()
{
    backend_->readBackBuffer(frame_);
    frameCurrent_ = true;
    return frame_;
}

QImage DeviceCore::backBufferImage() const
{
    if (frameCurrent_)
        return frame_;
    QImage image;
    backend_->readBackBuffer(image);
    return image;
}

void DeviceCore::setDefaultState()
{
    DeviceState s;
    DWORD* rs = s.renderStates;
    rs[D3DRS_ZENABLE] = parameters_.EnableAutoDepthStencil ? D3DZB_TRUE : D3DZB_FALSE;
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
    for (DWORD stage = 0; stage < kTextureStages; ++stage) {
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
    s.viewport.Width = parameters_.BackBufferWidth;
    s.viewport.Height = parameters_.BackBufferHeight;
    for (D3DLIGHT8& light : s.lights) {
        light.Diffuse = {1, 1, 1, 0};
        light.Direction = {0, 0, 1};
    }
    state_ = s;
}

} // namespace d3d
