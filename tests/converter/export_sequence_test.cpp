#include <QDir>
#include <gtest/gtest.h>

#include "app/converter/export_sequence.h"

using namespace converter;

namespace {

struct Run {
    int first, last, e, r, step;
};

// The sequences as the game's sprite order lays them out.
const Run kLocomotive[] = {
    {0, 63, 0, 0, 1},     {64, 64, 1, 0, 0},    {65, 65, -1, 16, 0},  {66, 66, -1, 32, 0},
    {67, 67, 1, 48, 0},   {68, 68, -1, 0, 0},   {69, 69, 1, 16, 0},   {70, 70, 1, 32, 0},
    {71, 71, -1, 48, 0},  {72, 76, 2, 0, 2},    {77, 92, -2, 10, 2},  {93, 103, 2, 42, 2},
    {104, 108, -2, 0, 2}, {109, 124, 2, 10, 2}, {125, 135, -2, 42, 2},
};
const Run kWagon[] = {
    {0, 31, 0, 0, 1},  {32, 32, 1, 0, 0},   {33, 33, -1, 16, 0}, {34, 34, -1, 32, 0}, {35, 35, 1, 48, 0},
    {36, 40, 2, 0, 2}, {41, 51, -2, 10, 2}, {52, 56, -2, 0, 2},  {57, 67, 2, 10, 2},
};

template <size_t N>
void ExpectRuns(const std::vector<ExportFrame>& frames, const Run (&runs)[N], size_t count)
{
    ASSERT_EQ(frames.size(), count);
    for (const Run& run : runs)
        for (int n = run.first; n <= run.last; ++n) {
            const ExportFrame& f = frames.at(size_t(n));
            EXPECT_EQ(f.number, n);
            EXPECT_EQ(f.elevation, run.e) << "frame " << n;
            EXPECT_EQ(f.rotation, run.r + run.step * (n - run.first)) << "frame " << n;
        }
}

} // namespace

TEST(ExportSequence, SliderValuesOfEveryFrame)
{
    ExpectRuns(LocomotiveFrames(), kLocomotive, 136);
    ExpectRuns(WagonFrames(), kWagon, 68);
}

TEST(ExportSequence, RotationChangesFromEveryFrameToTheNext)
{
    for (const auto* frames : {&LocomotiveFrames(), &WagonFrames()})
        for (size_t n = 1; n < frames->size(); ++n)
            EXPECT_NE((*frames)[n].rotation, (*frames)[n - 1].rotation) << "frame " << n;
}

TEST(ExportSequence, WagonSkipsTheSecondSingleStepBlock)
{
    // The locomotive's frames 68 to 71 come after 64 to 67; the wagon goes straight on to the
    // steep views.
    const std::vector<ExportFrame>& wagon = WagonFrames();
    EXPECT_EQ(wagon[35].elevation, 1);
    EXPECT_EQ(wagon[35].rotation, 48);
    EXPECT_EQ(wagon[36].elevation, 2);
    EXPECT_EQ(wagon[36].rotation, 0);
}

TEST(ExportSequence, FolderAndFileNames)
{
    const QString sep = QDir::separator();
    EXPECT_EQ(ExportFolder(QStringLiteral("/gfx") + sep, QStringLiteral("Loco")), "/gfx" + sep + "Loco" + sep);
    // Nothing is put between the folder setting and the shape's name.
    EXPECT_EQ(ExportFolder(QStringLiteral("/gfx"), QStringLiteral("Loco")), "/gfxLoco" + sep);
    EXPECT_EQ(FrameFileName(0), "000.bmp");
    EXPECT_EQ(FrameFileName(7), "007.bmp");
    EXPECT_EQ(FrameFileName(135), "135.bmp");
}
