#include <QApplication>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <cmath>

#include "app/converter/measuring_tool.h"
#include "support/program_loop.h"
#include "window_fixture.h"

using namespace converter;
using namespace converter_test;

namespace {

// Heading of every frame, by the sprite order of the game.
const float kLocomotiveHeadings[136] = {
    315, 320.625, 326.25, 331.875, 337.5, 343.125, 348.75, 354.375, 0, 5.625, 11.25, 16.875, 22.5, 28.125,
    33.75, 39.375, 45, 50.625, 56.25, 61.875, 67.5, 73.125, 78.75, 84.375, 90, 95.625, 101.25, 106.875,
    112.5, 118.125, 123.75, 129.375, 135, 140.625, 146.25, 151.875, 157.5, 163.125, 168.75, 174.375, 180,
    185.625, 191.25, 196.875, 202.5, 208.125, 213.75, 219.375, 225, 230.625, 236.25, 241.875, 247.5, 253.125,
    258.75, 264.375, 270, 275.625, 281.25, 286.875, 292.5, 298.125, 303.75, 309.375, 313, 43, 137, 227, 317,
    47, 133, 223, 311, 324.25, 335.5, 346.75, 358, 13.25, 24.5, 35.75, 41, 58.25, 69.5, 80.75, 92, 103.25,
    114.5, 125.75, 139, 148.25, 159.5, 170.75, 182, 189.25, 200.5, 211.75, 229, 234.25, 245.5, 256.75, 268,
    279.25, 290.5, 301.75, 319, 328.25, 339.5, 350.75, 2, 9.25, 20.5, 31.75, 49, 54.25, 65.5, 76.75, 88,
    99.25, 110.5, 121.75, 131, 144.25, 155.5, 166.75, 178, 193.25, 204.5, 215.75, 221, 238.25, 249.5, 260.75,
    272, 283.25, 294.5, 305.75,
};
const float kWagonHeadings[68] = {
    315, 320.625, 326.25, 331.875, 337.5, 343.125, 348.75, 354.375, 0, 5.625, 11.25, 16.875, 22.5, 28.125,
    33.75, 39.375, 45, 50.625, 56.25, 61.875, 67.5, 73.125, 78.75, 84.375, 90, 95.625, 101.25, 106.875, 112.5,
    118.125, 123.75, 129.375, 313, 43, 137, 227, 311, 324.25, 335.5, 346.75, 358, 13.25, 24.5, 35.75, 41, 58.25,
    69.5, 80.75, 92, 103.25, 114.5, 125.75, 319, 328.25, 339.5, 350.75, 2, 9.25, 20.5, 31.75, 49, 54.25, 65.5,
    76.75, 88, 99.25, 110.5, 121.75,
};

struct TakenFrame {
    QString number;
    QString location;
    float heading;
    float elevation;
    float distance;
    bool slidersEnabled;
    bool timerActive;
    // What the picture is made of: the camera and the model's placement.
    CameraCall camera;
    Matrix4 world;
};

// Camera elevation and distance for D = 38 at each elevation step -2 to 2.
float ExpectedElevation(float elevation) { return elevation; }
float DistanceAtElevation(float elevation)
{
    const int e = int(std::lround((elevation - 30) / 6));
    const float distances[] = {43.355f, 40.678f, 38.0f, 36.023f, 34.047f};
    return distances[e + 2];
}

class ExportTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        Open(shapeFile);
        viewer->onSaveImage = [this] {
            const CameraCall& c = viewer->cameras.back();
            taken.push_back({LastScreenShot(), viewer->screenshotLocation, window->shapeRotation(),
                             window->viewElevation(), std::hypot(c.eye[0] - c.at[0], c.eye[2] - c.at[2]),
                             window->hsbRotation()->isEnabled(), window->tmrDisplay()->isActive(), c,
                             models->matrices.back()});
        };
    }

    template <size_t N>
    void ExpectFrames(const float (&headings)[N])
    {
        ASSERT_EQ(taken.size(), N);
        const QString folder = program.graphicsFolder + QStringLiteral("Loco") + QDir::separator();
        for (size_t n = 0; n < N; ++n) {
            const TakenFrame& f = taken[n];
            EXPECT_EQ(f.number, QString::number(n));
            EXPECT_EQ(f.location, folder);
            EXPECT_FLOAT_EQ(f.heading, headings[n]) << "frame " << n;
            EXPECT_NEAR(f.distance, DistanceAtElevation(f.elevation), 0.001) << "frame " << n;
            EXPECT_FALSE(f.slidersEnabled);
            EXPECT_FALSE(f.timerActive);
        }
    }

    std::vector<TakenFrame> taken;
};

} // namespace

TEST_F(ExportTest, LocomotiveFramesInTheirPoses)
{
    window->ExportGraphics();
    ExpectFrames(kLocomotiveHeadings);
    const float elevations[][2] = {{0, 30}, {63, 30}, {64, 36}, {65, 24}, {72, 42}, {80, 18}, {88, 18},
                                   {93, 42}, {104, 18}, {120, 42}, {135, 18}};
    for (const auto& [n, elevation] : elevations)
        EXPECT_EQ(taken[size_t(n)].elevation, ExpectedElevation(elevation)) << "frame " << n;
    EXPECT_NEAR(taken[72].distance, 34.047, 0.001);

    // Afterwards the sliders stand at 0, the timer runs and the next number is 136.
    EXPECT_EQ(window->hsbRotation()->value(), 0);
    EXPECT_EQ(window->hsbViewElevation()->value(), 0);
    EXPECT_EQ(window->hsbDistance()->value(), 380);
    EXPECT_TRUE(window->hsbRotation()->isEnabled());
    EXPECT_TRUE(window->tmrDisplay()->isActive());
    EXPECT_FALSE(window->exporting());
    EXPECT_EQ(window->shapeRotation(), 315);
    EXPECT_TRUE(QFileInfo(program.graphicsFolder + QStringLiteral("Loco")).isDir());
}

TEST_F(ExportTest, WagonFramesInTheirPoses)
{
    window->optVehicleOption(1)->setChecked(true);
    window->ExportGraphics();
    ExpectFrames(kWagonHeadings);
    EXPECT_EQ(taken[35].elevation, 36);
    EXPECT_EQ(taken[36].elevation, 42) << "straight from the first single steps to the steep views";
}

TEST_F(ExportTest, CommandsWaitWhileAnExportRuns)
{
    window->show();
    int frames = 0;
    viewer->onSaveImage = [&] {
        if (++frames != 3)
            return;
        // Unscripted, an Open would fail the test here; the other commands must not start.
        window->ctbMSTS_ButtonClick(0);
        window->ctbMSTS_ButtonClick(1);
        window->ctbMSTS_ButtonClick(3);
        window->ctbMSTS_ButtonClick(5);
        window->close();
    };
    viewer->calls.clear();
    window->ExportGraphics();
    EXPECT_EQ(frames, 136);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(frmGrid::instance(), nullptr);
    EXPECT_EQ(program.aboutShown, 0) << "Help would hold the export in a modal window";
    EXPECT_EQ(viewer->calls.count(QStringLiteral("beginScene")), 136) << "no preview frame in between";
}

TEST_F(ExportTest, FolderIsTheSettingFollowedByTheShapeName)
{
    // The setting without its separator: the folder name runs on.
    program.graphicsFolder = dir.path() + QStringLiteral("/gfx");
    window->ExportGraphics();
    ASSERT_FALSE(taken.empty());
    EXPECT_EQ(taken[0].location, dir.path() + QStringLiteral("/gfxLoco") + QDir::separator());
    EXPECT_TRUE(QFileInfo(dir.path() + QStringLiteral("/gfxLoco")).isDir());
}

TEST_F(ExportTest, FirstFrameIsTheSameAfterAnySliderHistory)
{
    window->ExportGraphics();
    ASSERT_EQ(taken.size(), 136u);
    const TakenFrame reference = taken[0];
    EXPECT_EQ(reference.heading, 315);

    struct Move {
        QScrollBar* (frmMSTS2Tarnwick::*slider)() const;
        int value;
    };
    using W = frmMSTS2Tarnwick;
    const std::vector<std::vector<Move>> histories = {
        // Elevation up, rotation there and back, elevation back: the sliders read 0 and 0.
        {{&W::hsbViewElevation, 2}, {&W::hsbRotation, 5}, {&W::hsbRotation, 0}, {&W::hsbViewElevation, 0}},
        {{&W::hsbRotation, 16}, {&W::hsbViewElevation, -1}, {&W::hsbRotation, 0}, {&W::hsbViewElevation, 0}},
        // A distance change at an elevation step, put back before the elevation.
        {{&W::hsbViewElevation, 1}, {&W::hsbDistance, 500}, {&W::hsbDistance, 380}, {&W::hsbViewElevation, 0}},
    };
    for (size_t h = 0; h < histories.size(); ++h) {
        for (const Move& move : histories[h])
            (window.get()->*move.slider)()->setValue(move.value);
        EXPECT_EQ(Panel("rotation"), QStringLiteral("Angle: 315.0") + QChar(0x00B0)) << "history " << h;
        taken.clear();
        window->ExportGraphics();
        ASSERT_FALSE(taken.empty());
        const TakenFrame& first = taken[0];
        EXPECT_EQ(first.heading, reference.heading) << "history " << h;
        EXPECT_EQ(first.world, reference.world) << "history " << h;
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(first.camera.eye[k], reference.camera.eye[k]) << "history " << h;
            EXPECT_EQ(first.camera.at[k], reference.camera.at[k]) << "history " << h;
            EXPECT_EQ(first.camera.up[k], reference.camera.up[k]) << "history " << h;
        }
    }
}

namespace {

// The converter owned by a window that stands for the program's main window.
class OwnedExportTest : public ExportTest {
protected:
    QWidget* Owner() override { return &owner; }
    void TearDown() override
    {
        ExportTest::TearDown();
        owner.hide();
    }

    QWidget owner;
};

} // namespace

TEST_F(OwnedExportTest, ClosingTheOwnerEndsTheExportAfterItsFrameAndThenTheProgram)
{
    owner.show();
    window->show();
    int saved = 0;
    viewer->onSaveImage = [&] {
        if (++saved == 3)
            owner.close();
    };
    viewer->calls.clear();
    QTimer::singleShot(0, window.get(), &frmMSTS2Tarnwick::ExportGraphics);
    EXPECT_EQ(RunProgramLoop(), 0) << "the event loop ends";

    EXPECT_GE(saved, 3);
    EXPECT_LT(saved, 136) << "the export stopped";
    EXPECT_EQ(viewer->calls.count(QStringLiteral("beginScene")), saved) << "every frame begun was saved whole";
    EXPECT_FALSE(window->exporting());
    EXPECT_EQ(window->view(), nullptr) << "the converter closed and released its scene";
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString() << " is left";
}
