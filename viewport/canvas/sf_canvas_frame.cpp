#include <QResizeEvent>

#include "viewport/canvas/sf_canvas.h"

// The frame: beginScene and endScene, the frame-rate counter, text, textures from files and the
// viewport size that follows the control's.
namespace orbicam {

using namespace d3d;

bool sfCanvas::beginScene()
{
    Direct3DDevice8& d = device();
    if (d.TestCooperativeLevel() != D3D_OK)
        return false;
    // A device without a depth buffer clears only its target.
    const DWORD targets = DWORD(D3DCLEAR_TARGET) | (present_.EnableAutoDepthStencil ? DWORD(D3DCLEAR_ZBUFFER) : 0u);
    check(d.Clear(0, nullptr, targets, clearColour_, 1.0f, 0));
    check(d.BeginScene());
    if (sky_)
        drawSky();
    return true;
}

void sfCanvas::endScene()
{
    Direct3DDevice8& d = device();
    if (showFPS_)
        fps();
    // A lost device fails these; the host simply draws the next frame.
    d.EndScene();
    d.Present(nullptr, nullptr, nullptr, nullptr);
}

void sfCanvas::fps()
{
    const int shown = frameRate_.count();
    if (showFPS_) {
        TextRect corner;
        corner.right = 50;
        corner.bottom = 20;
        showText(QString::number(shown), corner);
    }
}

void sfCanvas::showText(const QString& tx, const TextRect& rect, quint32 col)
{
    if (!font_)
        return;
    check(device().SetRenderState(D3DRS_ALPHAREF, 16));
    font_->DrawText(tx, -1, &rect, 0, col);
}

TextureRef sfCanvas::loadTex(const QString& fName)
{
    if (!device_)
        raiseNoDevice();
    TextureRef texture;
    check(D3DXCreateTextureFromFile(device_, fName, &texture));
    return texture;
}

void sfCanvas::updateViewportSize()
{
    if (isWindowed_) {
        const QSize pixels = pixelSize();
        viewport_.Width = DWORD(pixels.width());
        viewport_.Height = DWORD(pixels.height());
    } else {
        viewport_.Width = displayMode_.Width;
        viewport_.Height = displayMode_.Height;
    }
    if (device_)
        updateSunSize();
    // Made again by the next initDefaults, which Reset runs.
    releaseFont();
}

void sfCanvas::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutClient();
    updateViewportSize();
    emit Resize();
}

} // namespace orbicam
