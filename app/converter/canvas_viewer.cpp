#include <QFont>

#include "app/converter/canvas_ports.h"
#include "app/converter/canvas_viewer.h"
#include "viewport/canvas/property_bag.h"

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

} // namespace

CanvasViewer::CanvasViewer(QWidget* parent) : canvas_(new orbicam::sfCanvas(parent))
{
    orbicam::MemoryPropertyBag design = SavedDesign();
    canvas_->ReadProperties(design);
}

std::unique_ptr<ViewerPort> MakeCanvasViewer(QWidget* parent) { return std::make_unique<CanvasViewer>(parent); }

} // namespace converter
