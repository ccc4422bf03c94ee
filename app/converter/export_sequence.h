#pragma once

#include <QString>
#include <cstdint>
#include <vector>

// The fixed series of views the game needs for one vehicle, as the slider values of each frame.
namespace converter {

struct ExportFrame {
    int16_t number;    // names the bitmap: 000.bmp onward
    int16_t elevation; // elevation slider, -2 to 2
    int16_t rotation;  // rotation slider, 0 to 63
};

// 136 frames: 64 flat views, eight single steps up and down, and two steep rounds in half steps.
const std::vector<ExportFrame>& LocomotiveFrames();
// 68 frames: half the turns of the locomotive, the first four single steps.
const std::vector<ExportFrame>& WagonFrames();

// The folder the frames of a shape go to: the default graphics folder followed directly by the
// shape's name and a separator (nothing is added between the two).
QString ExportFolder(const QString& defaultGraphicsFolder, const QString& shapeName);
// "000.bmp" for frame 0: the number with at least three digits.
QString FrameFileName(int16_t number);

} // namespace converter
