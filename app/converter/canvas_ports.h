#pragma once

#include <memory>

#include "app/converter/scene_ports.h"

class QWidget;

// The converter's scene ports bound to the orbicam viewport control and shape model.
namespace converter {

// The viewport control `sfcViewer` as a child of `parent`, restored from the converter window's
// saved design (blue background, antialiasing on, no fog, no sky picture, no screenshot prefix,
// midnight at the equator).
std::unique_ptr<ViewerPort> MakeCanvasViewer(QWidget* parent);
// A new orbicam shape model.
std::unique_ptr<ModelPort> MakeShapeModel();

} // namespace converter
