#pragma once

// A shape file's data into plain ShapeData, whatever its form: the first step of a model's load,
// with no device and no other file. The second step makes the device's objects from the result
// (viewport/model/shape_upload.h).

#include <QByteArray>
#include <QString>

#include "viewport/shape/shape_data.h"

namespace orbicam {

// The report for text whose first token is not the text-shape signature.
inline constexpr char kInvalidShapeFormat[] = "Error - Invalid S File Format";

// Reads data (readFile's result) into shape: a binary shape ("J" first) is walked; a text shape is
// converted into the binary token form first, and the text let go of before the walk. Returns the
// load report: "" when the whole shape was read; kInvalidShapeFormat; or "Error " + number + " - " +
// description of the failure that stopped the conversion (shape then empty) or the walk (shape then
// holding what was read before it).
QString parseShapeData(QByteArray data, ShapeData& shape);

} // namespace orbicam
