#include <QDir>
#include <gtest/gtest.h>

#include "app/converter/export_sequence.h"

using namespace converter;

namespace {

struct Pose {
    int n, e, r;
};

// Frames read off the sprite order of the game, first and last of each run and the diagonal
// steps of the steep rounds.
const Pose kLocomotive[] = {
    {0, 0, 0},    {1, 0, 1},    {16, 0, 16},  {63, 0, 63},  {64, 1, 0},   {65, -1, 16}, {66, -1, 32},
    {67, 1, 48},  {68, -1, 0},  {69, 1, 16},  {70, 1, 32},  {71, -1, 48}, {72, 2, 0},   {76, 2, 8},
    {77, -2, 10}, {80, -2, 16}, {88, -2, 32}, {92, -2, 40}, {93, 2, 42},  {103, 2, 62}, {104, -2, 0},
    {108, -2, 8}, {109, 2, 10}, {120, 2, 32}, {124, 2, 40}, {125, -2, 42}, {135, -2, 62},
};
const Pose kWagon[] = {
    {0, 0, 0},   {31, 0, 31},  {32, 1, 0},   {33, -1, 16}, {34, -1, 32}, {35, 1, 48}, {36, 2, 0},
    {40, 2, 8},  {41, -2, 10}, {51, -2, 30}, {52, -2, 0},  {56, -2, 8},  {57, 2, 10}, {67, 2, 30},
};

template <size_t N>
void ExpectPoses(const std::vector<ExportFrame>& frames, const Pose (&poses)[N], size_t count)
{
    ASSERT_EQ(frames.size(), count);
    for (size_t n = 0; n < count; ++n)
        EXPECT_EQ(frames[n].number, int(n));
    for (const Pose& pose : poses) {
        const ExportFrame& f = frames.at(size_t(pose.n));
        EXPECT_EQ(f.elevation, pose.e) << "frame " << pose.n;
        EXPECT_EQ(f.rotation, pose.r) << "frame " << pose.n;
    }
}

} // namespace

TEST(ExportSequence, SliderValuesOfTheFramesTheGameNames)
{
    ExpectPoses(LocomotiveFrames(), kLocomotive, 136);
    ExpectPoses(WagonFrames(), kWagon, 68);
}

TEST(ExportSequence, WagonSkipsTheSecondSingleStepBlock)
{
    // The locomotive's frames 68 to 71 turn the other way up from 64 to 67; the wagon has none of
    // those four views.
    const Pose skipped[] = {{68, -1, 0}, {69, 1, 16}, {70, 1, 32}, {71, -1, 48}};
    for (const ExportFrame& f : WagonFrames())
        for (const Pose& pose : skipped)
            EXPECT_FALSE(f.elevation == pose.e && f.rotation == pose.r) << "wagon frame " << f.number;
}

TEST(ExportSequence, RotationChangesFromEveryFrameToTheNext)
{
    for (const auto* frames : {&LocomotiveFrames(), &WagonFrames()})
        for (size_t n = 1; n < frames->size(); ++n)
            EXPECT_NE((*frames)[n].rotation, (*frames)[n - 1].rotation) << "frame " << n;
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
