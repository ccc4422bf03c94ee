#pragma once

#include <QString>

// The texts of the converter's status panels.
namespace converter {

// "Width: 160 (66.67%)" for a side of 2400 twips: its design pixels, and its share of two and a
// half inches.
QString SizePanelText(const QString& label, int twips);
// "Angle: 315.0°"
QString AnglePanelText(float shapeRotation);
// "Elev.: 30°"
QString ElevationPanelText(float viewElevation);
// "Dist.: 38", "Y Ofs.: -0.5": the shortest decimal form of a single.
QString ValuePanelText(const QString& label, float value);
// The shortest decimal form that reads back as the same single: 160, 38, 3.8.
QString SingleText(float value);

} // namespace converter
