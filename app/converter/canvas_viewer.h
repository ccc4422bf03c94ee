#pragma once

#include "app/converter/scene_ports.h"
#include "viewport/canvas/sf_canvas.h"

namespace converter {

// The viewport port over an orbicam control, child of the widget it is made for.
class CanvasViewer final : public ViewerPort {
public:
    // Restores the control from the converter window's saved design.
    explicit CanvasViewer(QWidget* parent);

    orbicam::sfCanvas* canvas() const { return canvas_; }

    QWidget* widget() const override { return canvas_; }
    void Startup() override { canvas_->Startup(); }
    void initDefaults() override { canvas_->initDefaults(); }
    void Reset() override { canvas_->Reset(); }
    bool hasDevice() const override { return canvas_->d3dd() != nullptr; }
    void setBackColor(uint32_t oleColour) override { canvas_->BackColor(oleColour); }
    void setAntiAlias(bool on) override { canvas_->AntiAlias(on); }
    void setOrthogonal(bool on) override { canvas_->Orthogonal(on); }
    void setLatitude(int32_t degrees) override { canvas_->Latitude(degrees); }
    void setTime(int32_t minutes) override { canvas_->Time(minutes); }
    void setLight(float r, float g, float b, float x, float y, float z) override { canvas_->setLight(r, g, b, x, y, z); }
    void setCamera(float eyeX, float eyeY, float eyeZ, float atX, float atY, float atZ, float upX, float upY,
                   float upZ) override
    {
        canvas_->setCamera(eyeX, eyeY, eyeZ, atX, atY, atZ, upX, upY, upZ);
    }
    bool beginScene() override { return canvas_->beginScene(); }
    void endScene() override { canvas_->endScene(); }
    void setScreenshotLocation(const QString& prefix) override { canvas_->screenshotLocation(prefix); }
    void saveImage() override { canvas_->saveImage(); }

private:
    // Owned by its parent widget, as any child control.
    orbicam::sfCanvas* canvas_;
};


} // namespace converter
