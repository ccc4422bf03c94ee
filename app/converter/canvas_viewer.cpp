// The viewport port bound to the orbicam control, restored from the converter window's design.
#include <QFont>

#include "app/converter/canvas_ports.h"
#include "viewport/canvas/property_bag.h"
#include "viewport/canvas/sf_canvas.h"

namespace converter {
namespace {

// The viewport's properties as the converter window's design keeps them; the rest have their
// defaults.
orbicam::MemoryPropertyBag SavedDesign()
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Nimbus Sans"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setPointSizeF(8.25);
    return orbicam::MemoryPropertyBag({
        {QStringLiteral("backcolor"), qint32(0xFF0000)},
        {QStringLiteral("autoredraw"), false},
        {QStringLiteral("font"), QVariant::fromValue(font)},
        {QStringLiteral("antialias"), true},
        {QStringLiteral("fogfactor"), 0.0f},
        {QStringLiteral("skytexture"), QString()},
        {QStringLiteral("screenshotlocation"), QString()},
        {QStringLiteral("time"), qint32(0)},
        {QStringLiteral("latitude"), qint32(0)},
    });
}

// The viewport port over an orbicam control, child of the widget it is made for.
class CanvasViewer final : public ViewerPort {
public:
    // Restores the control from the converter window's saved design.
    explicit CanvasViewer(QWidget* parent) : canvas_(new orbicam::sfCanvas(parent))
    {
        orbicam::MemoryPropertyBag design = SavedDesign();
        canvas_->ReadProperties(design);
    }

    QWidget* widget() const override { return canvas_; }
    void Startup() override { canvas_->Startup(); }
    void initDefaults() override { canvas_->initDefaults(); }
    void Reset() override { canvas_->Reset(); }
    d3d::Direct3DDevice8Ptr d3dd() const override { return canvas_->d3dd(); }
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

} // namespace

std::unique_ptr<ViewerPort> MakeCanvasViewer(QWidget* parent) { return std::make_unique<CanvasViewer>(parent); }

} // namespace converter
