// The converter on the real viewport control and shape model, drawing with OpenGL.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "app/converter/canvas_ports.h"
#include "app/converter/converter_window.h"
#include "app/converter/ts_view.h"
#include "platform/settings_store.h"
#include "support/scripted_prompts.h"
#include "support/test_data.h"
#include "window_fixture.h"

using namespace converter;
using converter_test::ProgramSide;

namespace {

const QString kLocomotive = QStringLiteral("msts/ATSF804/ATSF804.s");
const QRgb kBlue = qRgb(0, 0, 255);

struct Silhouette {
    int pixels = 0;
    QRect box;
    QPointF centre;
};

// The pixels that are not the blue background.
Silhouette ModelPixels(const QImage& image)
{
    Silhouette s;
    double sx = 0, sy = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != (kBlue & 0xFFFFFF)) {
                ++s.pixels;
                sx += x;
                sy += y;
                s.box |= QRect(x, y, 1, 1);
            }
    if (s.pixels)
        s.centre = QPointF(sx / s.pixels, sy / s.pixels);
    return s;
}

class RealExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_SHARED_TESTDATA(kLocomotive);
        ASSERT_TRUE(dir.isValid());
        qputenv(platform::kSettingsStoreVariable, dir.filePath(QStringLiteral("store.txt")).toLocal8Bit());
        program.graphicsFolder = dir.path() + QDir::separator();
        window = std::make_unique<frmMSTS2Tarnwick>(nullptr, program.services(), MakeCanvasViewer, MakeShapeModel,
                                                     kSnapshotPause);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        ScriptedPromptsScope prompts;
        prompts->fileAnswers = {sharedTestData(kLocomotive)};
        window->ctbMSTS_ButtonClick(0);
        ASSERT_NE(window->view(), nullptr);
        ASSERT_EQ(window->view()->ModelCount(), 1) << "the locomotive loads";
    }

    void TearDown() override
    {
        window.reset();
        qunsetenv(platform::kSettingsStoreVariable);
    }

    QString Folder() const { return dir.path() + QDir::separator() + QStringLiteral("ATSF804"); }

    QStringList Written() const
    {
        return QDir(Folder()).entryList(QDir::Files, QDir::Name);
    }

    static QStringList Numbered(int count)
    {
        QStringList names;
        for (int n = 0; n < count; ++n)
            names << QStringLiteral("%1.bmp").arg(n, 3, 10, QLatin1Char('0'));
        return names;
    }

    QImage Frame(int n) const
    {
        return QImage(Folder() + QDir::separator() + QStringLiteral("%1.bmp").arg(n, 3, 10, QLatin1Char('0')));
    }

    QString LastScreenShot() const
    {
        return platform::GetSetting(QStringLiteral("Norvane"), QStringLiteral("Lumarch"), QStringLiteral("LastScreenshot"));
    }

    QTemporaryDir dir;
    ProgramSide program;
    std::unique_ptr<frmMSTS2Tarnwick> window;
};

} // namespace

TEST_F(RealExportTest, LocomotiveViewsAndASecondExportThatReplacesThem)
{
    window->ExportGraphics();
    ASSERT_EQ(Written(), Numbered(136));
    EXPECT_EQ(LastScreenShot(), "136");

    for (int n : {0, 71, 135}) {
        QFile file(Folder() + QDir::separator() + Numbered(136)[n]);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray header = file.read(54);
        EXPECT_TRUE(header.startsWith("BM")) << n;
        EXPECT_EQ(uchar(header[28]), 24) << "a 24-bit bitmap, frame " << n;
        const QImage image = Frame(n);
        EXPECT_EQ(image.size(), QSize(160, 160)) << n;
    }

    const QImage first = Frame(0);
    EXPECT_EQ(first.pixel(0, 0) & 0xFFFFFF, kBlue & 0xFFFFFF);
    EXPECT_EQ(first.pixel(159, 159) & 0xFFFFFF, kBlue & 0xFFFFFF);
    const Silhouette start = ModelPixels(first);
    EXPECT_GT(start.pixels, 160 * 160 / 20) << "the model fills a good part of the view";
    EXPECT_NEAR(start.centre.x(), 80, 24);
    EXPECT_NEAR(start.centre.y(), 80, 24);

    const Silhouette turned = ModelPixels(Frame(16));
    EXPECT_NE(Frame(16), first) << "turned by a quarter";
    EXPECT_GT(turned.pixels, 0);

    // From higher up the long, low body shows more of its top: its outline is taller for its width.
    const Silhouette high = ModelPixels(Frame(72));
    const double startRatio = double(start.box.height()) / start.box.width();
    const double highRatio = double(high.box.height()) / high.box.width();
    EXPECT_GT(highRatio, startRatio * 1.05) << "frame 0 " << startRatio << ", frame 72 " << highRatio;

    // A slider history that can leave the heading of an earlier elevation behind, ending at 0 and 0.
    window->hsbViewElevation()->setValue(2);
    window->hsbRotation()->setValue(5);
    window->hsbRotation()->setValue(0);
    window->hsbViewElevation()->setValue(0);

    // Every file of the first export is replaced, whatever it holds by then.
    for (const QString& name : Written()) {
        QFile file(Folder() + QDir::separator() + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("stale");
    }
    window->ExportGraphics();
    ASSERT_EQ(Written(), Numbered(136));
    for (int n = 0; n < 136; ++n)
        EXPECT_EQ(Frame(n).size(), QSize(160, 160)) << "frame " << n;
    EXPECT_EQ(Frame(0), first) << "the same pose draws the same picture, whatever the sliders went through";
}

TEST_F(RealExportTest, WagonViews)
{
    window->optVehicleOption(1)->setChecked(true);
    window->ExportGraphics();
    EXPECT_EQ(Written(), Numbered(68));
    EXPECT_EQ(LastScreenShot(), "68");
}
