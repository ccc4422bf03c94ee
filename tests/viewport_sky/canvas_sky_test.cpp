#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/component/component_error.h"
#include "platform/settings_store.h"
#include "sky_device_fixture.h"
#include "support/deadline.h"
#include "viewport/canvas/canvas_about_window.h"
#include "viewport/canvas/canvas_options_window.h"
#include "viewport/canvas/sf_canvas.h"

using namespace d3d;
using namespace orbicam;

namespace {

// A started control with its defaults, 160 × 120 pixels, drawing with OpenGL or into a recording
// log; the sky picture is one colour, the sun's is the library's own.
class CanvasSkyTest : public ::testing::Test {
protected:
    void start(bool recording)
    {
        ASSERT_TRUE(dir_.isValid());
        qputenv(platform::kSettingsStoreVariable, QFile::encodeName(dir_.filePath("store.txt")));
        if (recording) {
            hooks_ = RecordingHooks();
            if (setUpHooks_)
                setUpHooks_(*hooks_);
            canvas_ = std::make_unique<sfCanvas>(nullptr, HookedBackends(hooks_));
        } else {
            canvas_ = std::make_unique<sfCanvas>(nullptr);
        }
        canvas_->resize(160, 120);
        canvas_->show();
        canvas_->skyTexture(uniformPicture(dir_, "sky.png", QColor(100, 150, 200)));
        canvas_->Time(360);
        canvas_->Latitude(50);
        canvas_->Startup();
        canvas_->initDefaults();
    }
    void TearDown() override { qunsetenv(platform::kSettingsStoreVariable); }

    QTemporaryDir dir_;
    std::shared_ptr<D3DTestHooks> hooks_;
    std::function<void(D3DTestHooks&)> setUpHooks_;
    std::unique_ptr<sfCanvas> canvas_;
};

TEST_F(CanvasSkyTest, TimeAndLatitudeSetLightZero)
{
    start(true);
    const struct {
        int time, latitude;
        float r, g, b, x, y, z;
    } cases[] = {
        {720, 50, 1, 1, 1, 0, -0.6428f, 0.7660f},
        {360, 50, 0.9f, 0.5f, 0.05f, -1, 0, 0},
        {1080, 50, 0.9f, 0.5f, 0.05f, 1, 0, 0},
        {1081, 50, 0, 0, 0.2f, 0, -1, 0},
        {359, 50, 0, 0, 0.2f, 0, -1, 0},
        {720, 0, 1, 1, 1, 0, -1, 0},
    };
    for (const auto& c : cases) {
        canvas_->Time(c.time);
        canvas_->Latitude(c.latitude);
        D3DLIGHT8 light;
        ASSERT_EQ(canvas_->d3dd()->GetLight(0, &light), D3D_OK);
        EXPECT_NEAR(light.Diffuse.r, c.r, 1e-4) << c.time;
        EXPECT_NEAR(light.Diffuse.g, c.g, 1e-4) << c.time;
        EXPECT_NEAR(light.Diffuse.b, c.b, 1e-4) << c.time;
        EXPECT_NEAR(light.Direction.x, c.x, 1e-4) << c.time;
        EXPECT_NEAR(light.Direction.y, c.y, 1e-4) << c.time;
        EXPECT_NEAR(light.Direction.z, c.z, 1e-4) << c.time;
    }
    // The night sky's tint.
    canvas_->Time(1200);
    for (const SkyVertex& v : canvas_->skyDome()->vertices())
        ASSERT_EQ(v.diffuse, 0xFF000033u);
    // Assigning the current value does nothing.
    hooks_->recording->clear();
    canvas_->Time(canvas_->Time());
    canvas_->Latitude(canvas_->Latitude());
    EXPECT_TRUE(hooks_->recording->matching("SetLight").isEmpty());
}

TEST_F(CanvasSkyTest, WithoutADeviceTimeIsOnlyStored)
{
    sfCanvas canvas;
    canvas.Time(720);
    canvas.Latitude(10);
    EXPECT_EQ(canvas.Time(), 720);
    EXPECT_EQ(canvas.Latitude(), 10);
    EXPECT_EQ(canvas.light().Diffuse.r, 0.0f);
    EXPECT_EQ(canvas.skyDome(), nullptr);
}

TEST_F(CanvasSkyTest, SunIsAThirdOfTheHeightAfterAResize)
{
    start(true);
    canvas_->setCamera(0, 0, 0, 0, 0.84f, -1, 0, 1, 0);
    canvas_->Time(720);
    EXPECT_FLOAT_EQ(canvas_->skyDome()->sunSize(), 40.0f);
    canvas_->resize(200, 300);
    QApplication::processEvents();
    ASSERT_EQ(canvas_->viewportSize(), QSize(200, 300));
    EXPECT_FLOAT_EQ(canvas_->skyDome()->sunSize(), 100.0f);
    EXPECT_FLOAT_EQ(canvas_->skyDome()->sunQuad()[2].x - canvas_->skyDome()->sunQuad()[0].x, 100.0f);
}

TEST_F(CanvasSkyTest, SkyWithoutARecordedBlockAndAnUnreadablePictureGoToTheCaller)
{
    start(true);
    canvas_->Windowed();
    canvas_->Reset();
    // Reset ran initDefaults: the block is back.
    canvas_->sky(true);
    EXPECT_TRUE(canvas_->beginScene());
    canvas_->endScene();

    sfCanvas fresh(nullptr, HookedBackends(hooks_));
    fresh.resize(64, 64);
    fresh.show();
    fresh.Startup();
    fresh.sky(true);
    EXPECT_THROW(fresh.beginScene(), platform::component::ComponentError);

    const TextureRef before = canvas_->skyDome()->skyTexture();
    const QString missing = dir_.filePath("missing.jpg");
    EXPECT_THROW(canvas_->skyTexture(missing), platform::component::ComponentError);
    EXPECT_EQ(canvas_->skyTexture(), missing);
    EXPECT_EQ(canvas_->skyDome()->skyTexture(), before);
}

TEST_F(CanvasSkyTest, FramesWithTheSkyAndTheirScreenshots)
{
    start(false);
    canvas_->BackColor(0x0000FF); // red
    canvas_->setCamera(0, 0, 0, 0, 0.84f, -1, 0, 1, 0);
    canvas_->Time(720);
    canvas_->sky(true);
    canvas_->screenshotLocation(dir_.filePath("shot"));
    const auto frame = [this] {
        EXPECT_TRUE(canvas_->beginScene());
        canvas_->endScene();
        canvas_->saveImage();
        return canvas_->d3dd()->PresentedImage().convertToFormat(QImage::Format_RGB32);
    };
    const QImage noon = frame();
    EXPECT_EQ(noon.pixelColor(3, 3), QColor(100, 150, 200));
    // The library's sun picture: a bright middle where the light comes from.
    const ScreenPoint p = canvas_->skyDome()->sunPoint();
    EXPECT_NEAR(p.x, 80, 2);
    EXPECT_NEAR(p.y, 60, 2);
    const QColor sun = noon.pixelColor(int(p.x + 20), int(p.y + 20));
    EXPECT_GT(sun.red(), 240);
    EXPECT_GT(sun.green(), 200);
    // The saved bitmap is the frame.
    const QImage saved(dir_.filePath("shot000.bmp"));
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), noon);

    canvas_->Time(1200);
    const QImage night = frame();
    EXPECT_EQ(night.pixelColor(3, 3), QColor(0, 0, 40));
    EXPECT_EQ(night.pixelColor(int(p.x + 20), int(p.y + 20)), QColor(0, 0, 40));
    EXPECT_EQ(QImage(dir_.filePath("shot001.bmp")).convertToFormat(QImage::Format_RGB32), night);
    EXPECT_EQ(platform::GetSetting("Norvane", "Lumarch", "LastScreenShot"), "2");
}

// Runs check on the window of type W once it shows, from the loop that runs it; check closes it.
// The call that opens the window runs under a Deadline, so a window that never shows fails the test
// instead of leaving it waiting.
template <class W>
void whenShown(std::function<void(W&)> check)
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, check] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* window = qobject_cast<W*>(w); window && window->isVisible()) {
                timer->deleteLater();
                timer->stop();
                check(*window);
                if (window->isVisible()) {
                    ADD_FAILURE() << "the check left the window open";
                    window->reject();
                }
                return;
            }
        }
    });
    timer->start(10);
}

TEST_F(CanvasSkyTest, OptionsWindowEditsTheControl)
{
    setUpHooks_ = [](D3DTestHooks& h) {
        // An adapter without anisotropic filtering or multisampling.
        h.features.maxAnisotropy = 1;
        h.features.maxSamples = 1;
    };
    start(true);
    canvas_->fogFactor(0.15f);
    canvas_->fog(eFog::Linear);
    whenShown<frmOptions>([](frmOptions& w) {
        EXPECT_EQ(w.windowTitle(), "Viewport 3D Options");
        EXPECT_EQ(w.txtPC->text(), "15");
        EXPECT_EQ(w.cmbFog->currentIndex(), 1);
        EXPECT_FALSE(w.chk[frmOptions::Anisotropic]->isEnabled());
        EXPECT_FALSE(w.chk[frmOptions::AntiAliasing]->isEnabled());
        w.txtPC->setText("5");
        w.chk[frmOptions::Sky]->setChecked(true);
        w.cmdApply->click();
        w.chk[frmOptions::ShowFrameRate]->setChecked(true);
        w.cmdCancel->click();
    });
    {
        const Deadline deadline("the Options window", std::chrono::seconds(60));
        canvas_->showOptions();
    }
    EXPECT_FLOAT_EQ(canvas_->fogFactor(), 0.05f);
    EXPECT_TRUE(canvas_->sky());
    EXPECT_FALSE(canvas_->showFPS());
    DWORD density = 0;
    canvas_->d3dd()->GetRenderState(D3DRS_FOGDENSITY, &density);
    EXPECT_FLOAT_EQ(DWORDToFloat(density), 0.005f);
}

TEST_F(CanvasSkyTest, AboutWindowOpensFromTheControl)
{
    start(true);
    whenShown<frmAbout>([](frmAbout& w) {
        EXPECT_EQ(w.windowTitle(), "About sfCanvas OCX");
        EXPECT_EQ(w.parentWidget(), nullptr);
        w.cmdOK->click();
    });
    const Deadline deadline("the About window", std::chrono::seconds(60));
    canvas_->About();
}

} // namespace
