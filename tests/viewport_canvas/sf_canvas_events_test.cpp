#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include "canvas_fixture.h"
#include "viewport/canvas/input_codes.h"

// The control's events as a host sees them, and the hidden About gesture.
using namespace orbicam;

namespace {

class AboutCountingCanvas : public sfCanvas {
public:
    AboutCountingCanvas(QWidget* parent, std::shared_ptr<d3d::BackendFactory> backends)
        : sfCanvas(parent, std::move(backends))
    {
    }
    void About() override { ++abouts; }
    int abouts = 0;
};

struct GestureHost {
    GestureHost()
    {
        canvas = new AboutCountingCanvas(&window, d3d::HookedBackends(d3d::RecordingHooks()));
        canvas->setGeometry(0, 0, 160, 160);
        window.resize(160, 160);
        window.show();
        QApplication::processEvents();
    }
    QWidget window;
    AboutCountingCanvas* canvas;
};

// Whether another program could take the pointer now, as it must to receive a click: a client of
// its own asks the X server for the pointer and gives it straight back.
bool AnotherProgramCanTakeThePointer()
{
    xcb_connection_t* other = xcb_connect(nullptr, nullptr);
    bool taken = false;
    if (!xcb_connection_has_error(other)) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(other)).data->root;
        xcb_grab_pointer_reply_t* reply = xcb_grab_pointer_reply(
            other,
            xcb_grab_pointer(other, 0, root, XCB_EVENT_MASK_BUTTON_PRESS, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC,
                             XCB_NONE, XCB_NONE, XCB_CURRENT_TIME),
            nullptr);
        taken = reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
        free(reply);
        xcb_ungrab_pointer(other, XCB_CURRENT_TIME);
    }
    xcb_disconnect(other);
    return taken;
}

} // namespace

TEST(CanvasEvents, AboutGestureIsTheRightButtonWithExactlyCtrlAndAlt)
{
    EXPECT_TRUE(isAboutGesture(kButtonRight, kCtrlKey | kAltKey));
    EXPECT_FALSE(isAboutGesture(kButtonRight, kCtrlKey | kAltKey | kShiftKey));
    EXPECT_FALSE(isAboutGesture(kButtonRight, kCtrlKey));
    EXPECT_FALSE(isAboutGesture(kButtonLeft, kCtrlKey | kAltKey));
}

TEST(CanvasEvents, RightButtonWithExactlyCtrlAndAltShowsAboutInsteadOfMouseDown)
{
    struct Case {
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        int abouts;
        int mouseDowns;
        qint16 shift;
    } const cases[] = {
        {Qt::RightButton, Qt::ControlModifier | Qt::AltModifier, 1, 0, 6},
        {Qt::RightButton, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier, 0, 1, 7},
        {Qt::LeftButton, Qt::ControlModifier | Qt::AltModifier, 0, 1, 6},
        {Qt::RightButton, Qt::ControlModifier, 0, 1, 2},
    };
    for (const Case& k : cases) {
        GestureHost host;
        QSignalSpy downs(host.canvas, &sfCanvas::MouseDown);
        QTest::mousePress(host.canvas, k.button, k.modifiers, QPoint(10, 20));
        QTest::mouseRelease(host.canvas, k.button, k.modifiers, QPoint(10, 20));
        EXPECT_EQ(host.canvas->abouts, k.abouts) << k.shift;
        ASSERT_EQ(downs.count(), k.mouseDowns) << k.shift;
        if (k.mouseDowns) {
            EXPECT_EQ(downs.at(0).at(1).value<qint16>(), k.shift);
            // Coordinates in twips: 15 a pixel at 96 dpi.
            EXPECT_FLOAT_EQ(downs.at(0).at(2).toFloat(), 10.0f * 1440.0f / host.canvas->logicalDpiX());
        }
    }
}

TEST(CanvasEvents, ClicksKeysAndResizeReachTheHost)
{
    CanvasHost host;
    sfCanvas& c = *host.canvas;
    QSignalSpy clicks(&c, &sfCanvas::Click), doubles(&c, &sfCanvas::DblClick), ups(&c, &sfCanvas::MouseUp);
    QTest::mouseClick(&c, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseDClick(&c, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(&c, Qt::MiddleButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks.count(), 1);
    QTest::mouseClick(&c, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_EQ(doubles.count(), 1);
    EXPECT_GE(ups.count(), 1);

    QSignalSpy downs(&c, &sfCanvas::KeyDown), presses(&c, &sfCanvas::KeyPress), keyUps(&c, &sfCanvas::KeyUp);
    QTest::keyClick(&c, 'A', Qt::ShiftModifier);
    ASSERT_GE(downs.count(), 1);
    EXPECT_EQ(downs.last().at(0).value<qint16>(), qint16('A'));
    EXPECT_EQ(downs.last().at(1).value<qint16>(), kShiftKey);
    ASSERT_EQ(presses.count(), 1);
    EXPECT_EQ(presses.at(0).at(0).value<qint16>(), qint16('A'));
    EXPECT_GE(keyUps.count(), 1);

    // Resize comes after the viewport took the new size.
    int heightSeen = -1;
    QObject::connect(&c, &sfCanvas::Resize, [&] { heightSeen = c.viewportSize().height(); });
    c.Startup();
    c.resize(120, 90);
    EXPECT_EQ(heightSeen, 90);
    EXPECT_EQ(c.viewportSize(), QSize(120, 90));
}

// A release over the control takes the mouse back only on a full-screen device; on a desktop that
// would keep every other program from being clicked.
TEST(CanvasEvents, OnlyAFullScreenControlKeepsTheMouseAfterAClick)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs the X server";
    enum State { NotStarted, Windowed, FullScreen };
    struct Case {
        State state;
        bool othersMayClick;
    } const cases[] = {{NotStarted, true}, {Windowed, true}, {FullScreen, false}};
    for (const Case& k : cases) {
        CanvasHost host;
        sfCanvas& c = *host.canvas;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host.window));
        if (k.state != NotStarted)
            c.Startup();
        if (k.state == FullScreen) {
            qint32 w = 0, h = 0;
            ASSERT_TRUE(c.FullScreen(w, h));
        }
        QTest::mouseClick(&c, Qt::LeftButton, {}, QPoint(5, 5));
        if (k.othersMayClick) {
            // Other test programs on the same server may hold the pointer for a moment.
            EXPECT_TRUE(QTest::qWaitFor(AnotherProgramCanTakeThePointer, 5000)) << "state " << k.state;
        } else {
            EXPECT_FALSE(AnotherProgramCanTakeThePointer()) << "state " << k.state;
        }
    }
}
