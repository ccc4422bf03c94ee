#include <QImage>
#include <QMenuBar>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest/QTest>

#include "app/converter/camera_pose.h"

#include "app/converter/measuring_tool.h"
#include "app/converter/ts_view.h"
#include "platform/gui/controls/popup_menu.h"
#include "platform/gui/controls/tool_bar.h"
#include "window_fixture.h"

using namespace converter;
using namespace converter_test;

namespace {

const QChar kDegree(0x00B0);

} // namespace

TEST_F(WindowTest, DesignOfTheWindowAndItsBars)
{
    EXPECT_EQ(window->windowTitle(), "MSTS2Tarnwick");
    EXPECT_EQ(window->size(), QSize(593, 354));
    EXPECT_EQ(window->sfcViewer()->size(), QSize(160, 160));
    EXPECT_EQ(window->windowType(), Qt::Dialog) << "owned by the window it is made for";
    EXPECT_EQ(window->windowIcon().availableSizes(), QList<QSize>({QSize(32, 32)}));
    EXPECT_TRUE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);

    const platform::ImageList& images = window->imageList();
    EXPECT_EQ(images.count(), 13);
    EXPECT_EQ(images.positionOf(QStringLiteral("loco")), 7);
    EXPECT_EQ(images.positionOf(QStringLiteral("dat")), 12);

    platform::ToolBar* bar = window->ctbMSTS();
    ASSERT_EQ(bar->buttonCount(), 6);
    const char* keys[] = {"open", "export", "", "measuringtool", "", "help"};
    const char* captions[] = {"Open", "Export", "", "Measuring tool", "", "Help"};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(bar->buttonKey(k), QLatin1String(keys[k]));
        EXPECT_EQ(bar->buttonCaption(k), QLatin1String(captions[k]));
    }

    platform::PopupMenu* menu = window->m_cMenuMSTS();
    ASSERT_EQ(menu->itemCount(), 10);
    struct Item {
        const char* caption;
        const char* key;
        int parent;
    } items[] = {
        {"&File", "mnuFileTOP", 0},        {"Open...", "mnuFileOpen", 1},
        {"-", "mnuFile(0)", 1},            {"Export...", "mnuFileExport", 1},
        {"-", "mnuFile(1)", 1},            {"Exit\tAlt+F4", "mnuFileExit", 1},
        {"&Tools", "mnuToolsTOP", 0},      {"Measuring tool", "mnuToolsMeasuringtool", 7},
        {"&Help", "mnuHelpTOP", 0},        {"About...", "mnuHelpAbout", 9},
    };
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(menu->caption(k + 1), QLatin1String(items[k].caption));
        EXPECT_EQ(menu->key(k + 1), QLatin1String(items[k].key));
        EXPECT_EQ(menu->parentOf(k + 1), items[k].parent);
    }
    EXPECT_EQ(window->ctbMenu()->actions().size(), 3);

    struct Slider {
        QScrollBar* bar;
        int minimum, maximum, small, large, value;
    } sliders[] = {
        {window->hsbDistance(), 200, 600, 1, 10, 380},
        {window->hsbYOffset(), -50, 50, 1, 1, 0},
        {window->hsbRotation(), 0, 63, 1, 8, 0},
        {window->hsbViewElevation(), -2, 2, 1, 1, 0},
    };
    for (const Slider& s : sliders) {
        EXPECT_EQ(s.bar->minimum(), s.minimum) << s.bar->objectName().toStdString();
        EXPECT_EQ(s.bar->maximum(), s.maximum);
        EXPECT_EQ(s.bar->singleStep(), s.small);
        EXPECT_EQ(s.bar->pageStep(), s.large);
        EXPECT_EQ(s.bar->value(), s.value);
    }
    EXPECT_TRUE(window->optVehicleOption(0)->isChecked());
    EXPECT_EQ(window->optVehicleOption(0)->text(), "Locomotive");
    EXPECT_EQ(window->optVehicleOption(1)->text(), "Wagon");
    EXPECT_EQ(window->tmrDisplay()->interval(), 100);
    EXPECT_TRUE(window->tmrDisplay()->isActive());
}

TEST_F(WindowTest, StatusPanelsAfterLoading)
{
    EXPECT_EQ(window->statusBar()->panelCount(), 9);
    EXPECT_EQ(Panel("x"), "Width: 160 (66.67%)");
    EXPECT_EQ(Panel("y"), "Height: 160 (66.67%)");
    EXPECT_EQ(Panel("rotation"), QStringLiteral("Angle: 0.0") + kDegree);
    EXPECT_EQ(Panel("elevation"), QStringLiteral("Elev.: 0") + kDegree);
    EXPECT_EQ(Panel("distance"), "Dist.: 0");
    EXPECT_EQ(Panel("yoffset"), "Y Ofs.: 0");
    EXPECT_EQ(Panel("buffer"), "");
}

TEST_F(WindowTest, BeforeAnyOpenOnlyTheValuesMove)
{
    // The preview timer ticks a few times and draws nothing.
    QSignalSpy ticks(window->tmrDisplay(), &QTimer::timeout);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks.count() >= 2; }));
    window->ExportGraphics();
    window->hsbYOffset()->setValue(-5);
    window->hsbRotation()->setValue(8);
    EXPECT_TRUE(viewer->calls.isEmpty()) << viewer->calls.join(", ").toStdString();
    EXPECT_EQ(Panel("yoffset"), "Y Ofs.: -0.5");
    EXPECT_EQ(Panel("rotation"), QStringLiteral("Angle: 0.0") + kDegree);
    EXPECT_EQ(Panel("elevation"), QStringLiteral("Elev.: 30") + kDegree);
    EXPECT_EQ(window->shapeRotation(), 0);
    EXPECT_TRUE(QDir(program.graphicsFolder).isEmpty()) << "no export without a shape";
    EXPECT_EQ(LastScreenShot(), "");
}

TEST_F(WindowTest, OpenFillsTheSharedRecordAndLoadsTheShape)
{
    {
        ScriptedPromptsScope prompts;
        prompts->fileAnswers = {shapeFile};
        window->m_cMenuMSTS_Click(2);
        ASSERT_EQ(prompts->asked.size(), 1);
        const platform::FileDialogRecord& shown = prompts->asked[0].record;
        EXPECT_EQ(shown.filter, "MSTS file (*.s)|*.s");
        EXPECT_EQ(shown.initialDir, "/shapes/");
        EXPECT_EQ(shown.title, "Open file");
        EXPECT_EQ(shown.flags, 0x382000u);
        EXPECT_EQ(shown.defaultExt, "s");
        EXPECT_FALSE(shown.thumbnailHook);
    }
    EXPECT_EQ(window->strCurrentMSTSOutputFile(), shapeFile);
    EXPECT_EQ(window->shapeName(), "Loco");
    EXPECT_EQ(program.mstsFolder, dir.filePath(QStringLiteral("shapes/")));
    EXPECT_EQ(window->hsbDistance()->value(), 380);
    EXPECT_EQ(window->hsbRotation()->value(), 0);

    ASSERT_NE(window->view(), nullptr);
    EXPECT_EQ(window->view()->ModelCount(), 1);
    EXPECT_EQ(models->calls.filter(QStringLiteral("fileName")), QStringList({"1: fileName " + shapeFile}));
    EXPECT_EQ(viewer->calls.mid(0, 9),
              QStringList({"Startup", "initDefaults", "BackColor c0c0c0", "AntiAlias 1", "Orthogonal 1",
                           "Latitude 0", "Time 600", "BackColor ff0000", "Latitude 60"}));
    EXPECT_EQ(viewer->calls.mid(9), QStringList({"Time 1800", "setCamera", "initDefaults",
                                                 "setLight 1 1 1 -500 -500 -1500", "AntiAlias 1",
                                                 "Orthogonal 1"}));
    ASSERT_EQ(viewer->cameras.size(), 1u);
    EXPECT_FLOAT_EQ(viewer->cameras[0].eye[0], 38);
    EXPECT_NEAR(viewer->cameras[0].eye[1], 21.939, 0.001);
    EXPECT_EQ(viewer->cameras[0].eye[2], 0);
    EXPECT_NEAR(window->view()->Model(1)->R(), DegreesToRadians(315), 1e-6);

    // The sliders stood where the reset puts them, so no handler ran and the panels keep their text.
    EXPECT_EQ(Panel("rotation"), QStringLiteral("Angle: 0.0") + kDegree);
    EXPECT_EQ(Panel("distance"), "Dist.: 0");
    window->hsbRotation()->setValue(1);
    EXPECT_EQ(Panel("rotation"), QStringLiteral("Angle: 320.6") + kDegree);
    EXPECT_EQ(Panel("elevation"), QStringLiteral("Elev.: 30") + kDegree);
    EXPECT_EQ(Panel("distance"), "Dist.: 38");

    // Opening again resets the moved slider and replaces the scene.
    TSView* first = window->view();
    Open(shapeFile);
    EXPECT_NE(window->view(), first);
    EXPECT_EQ(window->hsbRotation()->value(), 0);
    EXPECT_EQ(Panel("rotation"), QStringLiteral("Angle: 315.0") + kDegree);
}

TEST_F(WindowTest, CancelledOpenChangesNothing)
{
    Open(shapeFile);
    TSView* scene = window->view();
    const QString folder = program.mstsFolder;
    Open(QString());
    EXPECT_EQ(window->view(), scene);
    EXPECT_EQ(window->shapeName(), "Loco");
    EXPECT_EQ(program.mstsFolder, folder);
}

TEST_F(WindowTest, OpenWithoutADeviceIsGivenUp)
{
    viewer->startupFails = true;
    ScriptedPromptsScope prompts;
    prompts->fileAnswers = {shapeFile};
    prompts->messageAnswers = {platform::vbOK};
    window->ctbMSTS_ButtonClick(0);
    ASSERT_EQ(prompts->asked.size(), 2);
    EXPECT_EQ(prompts->asked[1].text, "The viewport cannot show the shape: no device");
    EXPECT_EQ(window->view(), nullptr);
    EXPECT_EQ(window->shapeName(), "");
    EXPECT_EQ(program.mstsFolder, "/shapes/");
}

TEST_F(WindowTest, SlidersMoveTheCamera)
{
    Open(shapeFile);
    viewer->cameras.clear();
    window->hsbDistance()->setValue(500);
    EXPECT_FLOAT_EQ(viewer->cameras.back().eye[0], 50);
    EXPECT_EQ(Panel("distance"), "Dist.: 50");

    window->hsbYOffset()->setValue(-50);
    EXPECT_FLOAT_EQ(viewer->cameras.back().at[1], -5);
    EXPECT_NEAR(viewer->cameras.back().eye[1], 50 * std::tan(M_PI / 6) - 5, 0.001);
    EXPECT_EQ(Panel("yoffset"), "Y Ofs.: -5");

    // Distance and height pass the plain distance; rotation and elevation the corrected one.
    window->hsbViewElevation()->setValue(1);
    EXPECT_NEAR(viewer->cameras.back().eye[0], 0.9480 * 50, 0.001);
    window->hsbDistance()->setValue(400);
    EXPECT_FLOAT_EQ(viewer->cameras.back().eye[0], 40);
    window->hsbRotation()->setValue(3);
    EXPECT_NEAR(viewer->cameras.back().eye[0], 0.9480 * 40, 0.001);
    EXPECT_EQ(Panel("elevation"), QStringLiteral("Elev.: 36") + kDegree);
    EXPECT_EQ(Panel("rotation"), QStringLiteral("Angle: 330.9") + kDegree);
}

// The sliders are declared opaque, so nothing beneath them is repainted when they move: they must
// cover every pixel themselves, enabled (the user's) and disabled (during an export).
TEST_F(WindowTest, SlidersPaintEveryPixelOfThemselves)
{
    for (QScrollBar* slider : {window->hsbDistance(), window->hsbYOffset(), window->hsbRotation(),
                               window->hsbViewElevation()}) {
        for (const bool enabled : {true, false}) {
            slider->setEnabled(enabled);
            QImage picture(slider->size(), QImage::Format_RGB32);
            const QRgb untouched = qRgb(255, 0, 255);
            picture.fill(untouched);
            slider->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
            int left = 0;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    left += picture.pixel(x, y) == untouched;
            EXPECT_EQ(left, 0) << slider->objectName().toStdString() << (enabled ? " enabled" : " disabled");
            EXPECT_TRUE(slider->testAttribute(Qt::WA_OpaquePaintEvent));
        }
    }
}

TEST_F(WindowTest, MenuItemsRunTheirButtons)
{
    // Separators and top-level items do nothing (an unscripted question would fail the test).
    for (int item : {1, 3, 5, 7, 9})
        window->m_cMenuMSTS_Click(item);
    EXPECT_EQ(frmGrid::instance() && frmGrid::instance()->isVisible(), false);

    window->m_cMenuMSTS_Click(10);
    EXPECT_EQ(program.aboutShown, 1);
    window->ctbMSTS_ButtonClick(5);
    EXPECT_EQ(program.aboutShown, 2);

    window->m_cMenuMSTS_Click(8);
    frmGrid* grid = window->measuringTool();
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(grid->isVisible());
    grid->close();
    window->ctbMSTS_ButtonClick(3);
    EXPECT_EQ(window->measuringTool(), grid);
    EXPECT_TRUE(grid->isVisible());

    Open(shapeFile);
    window->m_cMenuMSTS_Click(4);
    EXPECT_EQ(viewer->calls.count(QStringLiteral("saveImage")), 136);
    window->ctbMSTS_ButtonClick(1);
    EXPECT_EQ(viewer->calls.count(QStringLiteral("saveImage")), 272);

    window->show();
    window->m_cMenuMSTS_Click(6);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->view(), nullptr) << "closing releases the scene";
}

TEST_F(WindowTest, TheKeyboardReachesEverySliderInTheDesignOrder)
{
    window->show();
    Open(shapeFile);
    window->sfcViewer()->setFocus();
    ASSERT_EQ(window->focusWidget(), window->sfcViewer());
    const QWidget* expected[] = {window->hsbDistance(),        window->hsbYOffset(),
                                 window->hsbRotation(),        window->hsbViewElevation(),
                                 window->optVehicleOption(0), window->optVehicleOption(1),
                                 window->sfcViewer()};
    for (const QWidget* next : expected) {
        QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(window->focusWidget(), next) << next->objectName().toStdString();
    }

    // A slider with the focus moves with the arrow keys, and the shape with it.
    window->hsbRotation()->setFocus();
    QTest::keyClick(window->hsbRotation(), Qt::Key_Right);
    EXPECT_EQ(window->hsbRotation()->value(), 1);
    EXPECT_EQ(Panel("rotation"), QStringLiteral("Angle: 320.6") + kDegree);
    QTest::keyClick(window->hsbRotation(), Qt::Key_End);
    EXPECT_EQ(window->hsbRotation()->value(), 63);
    QTest::keyClick(window->hsbRotation(), Qt::Key_Left);
    EXPECT_EQ(window->hsbRotation()->value(), 62);

    // An export keeps the focus where it was.
    window->ExportGraphics();
    EXPECT_EQ(window->focusWidget(), window->hsbRotation());
}

// The sliders are horizontal scroll bars and take the keys as scroll bars do: Right, Down and Page
// Down move towards the right end, where the value is largest.
TEST_F(WindowTest, SliderKeysMoveAsOnAHorizontalScrollBar)
{
    window->show();
    QScrollBar* slider = window->hsbDistance(); // 200 to 600, steps 1 and 10
    slider->setFocus();
    const struct {
        Qt::Key key;
        int value;
    } cases[] = {
        {Qt::Key_Right, 381}, {Qt::Key_Left, 379},     {Qt::Key_Down, 381},     {Qt::Key_Up, 379},
        {Qt::Key_PageDown, 390}, {Qt::Key_PageUp, 370}, {Qt::Key_Home, 200}, {Qt::Key_End, 600},
    };
    for (const auto& c : cases) {
        slider->setValue(380);
        QTest::keyClick(slider, c.key);
        EXPECT_EQ(slider->value(), c.value) << QKeySequence(c.key).toString().toStdString();
    }
}

TEST_F(WindowTest, ATitleOfOnlyTheExtensionExportsIntoAVisibleFolder)
{
    const QString dotS = dir.filePath(QStringLiteral("shapes/.s"));
    QFile(dotS).open(QIODevice::WriteOnly);
    Open(dotS);
    EXPECT_EQ(window->shapeName(), "s");
    window->ExportGraphics();
    EXPECT_TRUE(QFileInfo(program.graphicsFolder + QStringLiteral("s")).isDir());
    EXPECT_EQ(QDir(program.graphicsFolder).entryList(QDir::Hidden | QDir::AllDirs | QDir::NoDotAndDotDot),
              QStringList({"s"}));
}
