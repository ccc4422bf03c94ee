#include <QPalette>

#include "viewport/canvas/device_colour.h"
#include "viewport/canvas/sf_canvas.h"
#include "viewport/canvas/view_size.h"

// Camera, projection, light, fog and the background colour.
namespace orbicam {

using namespace d3d;

void sfCanvas::setCamera(float eyeX, float eyeY, float eyeZ, float atX, float atY, float atZ, float upX, float upY,
                         float upZ)
{
    const D3DXVECTOR3 eye(eyeX, eyeY, eyeZ);
    const D3DXVECTOR3 at(atX, atY, atZ);
    const D3DXVECTOR3 up(upX, upY, upZ);
    D3DXMATRIX view;
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    view_ = view;
    const D3DXVECTOR3 line = eye - at;
    cameraDistance_ = D3DXVec3Length(&line);
    check(device().SetTransform(D3DTS_VIEW, &view_));
    updateSunLight();
    if (orthogonal_)
        setProjection();
}

void sfCanvas::setViewParams(float fovAngle, float minClip, float maxClip)
{
    fieldOfView_ = fovAngle;
    nearClip_ = minClip;
    farClip_ = maxClip;
    setProjection();
}

// Orthographic: the view at the aim point's distance is as high as a perspective view of the same
// field of view would show there, so moving the camera closer still enlarges the scene.
void sfCanvas::setProjection()
{
    const int w = int(viewport_.Width);
    const int h = int(viewport_.Height);
    D3DXMATRIX projection;
    if (orthogonal_) {
        const ViewSize size = orthographicViewSize(fieldOfView_, cameraDistance_, w, h);
        D3DXMatrixOrthoLH(&projection, size.width, size.height, nearClip_, farClip_);
    } else {
        D3DXMatrixPerspectiveFovLH(&projection, fieldOfView_, aspectRatio(w, h), nearClip_, farClip_);
    }
    projection_ = projection;
    if (device_)
        check(device_->SetTransform(D3DTS_PROJECTION, &projection_));
}

void sfCanvas::Orthogonal(bool on)
{
    orthogonal_ = on;
    setProjection();
    if (device_)
        check(device_->SetRenderState(D3DRS_LOCALVIEWER, on ? FALSE : TRUE));
    notifyChanged("Orthogonal");
}

void sfCanvas::setLight(float r, float g, float b, float x, float y, float z)
{
    light_.Diffuse = {r, g, b, 1.0f};
    light_.Specular = light_.Diffuse;
    light_.Ambient = {0.0f, 0.0f, 0.0f, 0.0f};
    light_.Direction.x = x;
    light_.Direction.y = y;
    light_.Direction.z = z;
    if (device_)
        check(device_->SetLight(0, &light_));
}

// The mode goes to the device as its fog table mode unchanged (see eFog); mode 3 is linear fog
// from 1 - factor to 1.
void sfCanvas::SetupPixelFog(qint32 mode, float factor)
{
    Direct3DDevice8& d = device();
    if (mode == 0) {
        check(d.SetRenderState(D3DRS_FOGENABLE, FALSE));
        return;
    }
    check(d.SetRenderState(D3DRS_FOGENABLE, TRUE));
    check(d.SetRenderState(D3DRS_FOGCOLOR, clearColour_));
    if (mode == 3) {
        check(d.SetRenderState(D3DRS_FOGTABLEMODE, D3DFOG_LINEAR));
        check(d.SetRenderState(D3DRS_FOGSTART, FloatToDWORD(1.0f - factor)));
        check(d.SetRenderState(D3DRS_FOGEND, FloatToDWORD(1.0f)));
    } else {
        check(d.SetRenderState(D3DRS_FOGTABLEMODE, DWORD(mode)));
        check(d.SetRenderState(D3DRS_FOGDENSITY, FloatToDWORD(factor / 10.0f)));
    }
}

void sfCanvas::fog(eFog mode)
{
    if (mode != fog_) {
        fog_ = mode;
        if (device_)
            SetupPixelFog(qint32(mode), fogFactor_);
    }
    notifyChanged("fog");
}

void sfCanvas::applyClearColour(quint32 oleColour)
{
    backColor_ = oleColour;
    if (!(oleColour & 0x80000000u)) {
        QPalette p = palette();
        p.setColor(QPalette::Window, QColor(int(oleColour & 0xFF), int((oleColour >> 8) & 0xFF),
                                            int((oleColour >> 16) & 0xFF)));
        setPalette(p);
    }
}

void sfCanvas::BackColor(quint32 oleColour)
{
    applyClearColour(oleColour);
    clearColour_ = deviceColourOf(oleColour);
    if (device_ && qint32(fog_) > 0)
        SetupPixelFog(qint32(fog_), fogFactor_);
    notifyChanged("BackColor");
}

} // namespace orbicam
