#include "app/converter/export_sequence.h"

#include <QDir>

namespace converter {
namespace {

// A run of frames whose rotation starts at `rotation` and grows by `step` per frame.
struct Run {
    int16_t first, last, elevation, rotation, step;
};

const Run kLocomotiveRuns[] = {
    {0, 63, 0, 0, 1},     {64, 64, 1, 0, 0},    {65, 65, -1, 16, 0},  {66, 66, -1, 32, 0},
    {67, 67, 1, 48, 0},   {68, 68, -1, 0, 0},   {69, 69, 1, 16, 0},   {70, 70, 1, 32, 0},
    {71, 71, -1, 48, 0},  {72, 76, 2, 0, 2},    {77, 92, -2, 10, 2},  {93, 103, 2, 42, 2},
    {104, 108, -2, 0, 2}, {109, 124, 2, 10, 2}, {125, 135, -2, 42, 2},
};

const Run kWagonRuns[] = {
    {0, 31, 0, 0, 1},   {32, 32, 1, 0, 0},  {33, 33, -1, 16, 0}, {34, 34, -1, 32, 0},  {35, 35, 1, 48, 0},
    {36, 40, 2, 0, 2},  {41, 51, -2, 10, 2}, {52, 56, -2, 0, 2}, {57, 67, 2, 10, 2},
};

template <size_t N>
std::vector<ExportFrame> Expand(const Run (&runs)[N])
{
    std::vector<ExportFrame> frames;
    for (const Run& run : runs)
        for (int n = run.first; n <= run.last; ++n)
            frames.push_back({int16_t(n), run.elevation, int16_t(run.rotation + run.step * (n - run.first))});
    return frames;
}

} // namespace

const std::vector<ExportFrame>& LocomotiveFrames()
{
    static const std::vector<ExportFrame> frames = Expand(kLocomotiveRuns);
    return frames;
}

const std::vector<ExportFrame>& WagonFrames()
{
    static const std::vector<ExportFrame> frames = Expand(kWagonRuns);
    return frames;
}

QString ExportFolder(const QString& defaultGraphicsFolder, const QString& shapeName)
{
    return defaultGraphicsFolder + shapeName + QDir::separator();
}

QString FrameFileName(int16_t number)
{
    return QStringLiteral("%1.bmp").arg(int(number), 3, 10, QLatin1Char('0'));
}

} // namespace converter
