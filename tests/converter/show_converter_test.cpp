#include <QGuiApplication>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include "app/converter/converter_services.h"
#include "app/converter/converter_window.h"
#include "window_fixture.h"

using namespace converter;

namespace {

// The window an X window says it belongs to (WM_TRANSIENT_FOR), or 0; what window managers read
// to keep a window above its owner and out of the task bar.
xcb_window_t TransientFor(const QWidget& window)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return 0;
    xcb_connection_t* connection = x11->connection();
    const xcb_get_property_cookie_t cookie = xcb_get_property(
        connection, 0, xcb_window_t(window.winId()), XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    xcb_window_t owner = 0;
    if (reply && xcb_get_property_value_length(reply) == sizeof(xcb_window_t))
        owner = *static_cast<xcb_window_t*>(xcb_get_property_value(reply));
    free(reply);
    return owner;
}

} // namespace

TEST(ShowConverter, OneModelessWindowOwnedByTheProgramsWindow)
{
    converter_test::ProgramSide program;
    QWidget owner;
    owner.resize(800, 600);
    owner.show();
    showConverter(&owner, program.services());
    showConverter(&owner, program.services());
    QList<frmMSTS2Tarnwick*> windows = owner.findChildren<frmMSTS2Tarnwick*>();
    ASSERT_EQ(windows.size(), 1);
    frmMSTS2Tarnwick* first = windows[0];
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(first->isModal());
    EXPECT_TRUE(first->isWindow());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(first));
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        EXPECT_EQ(TransientFor(*first), xcb_window_t(owner.winId())) << "the window system knows its owner";
    EXPECT_NEAR(first->frameGeometry().center().x(), owner.frameGeometry().center().x(), 1);
    EXPECT_NEAR(first->frameGeometry().center().y(), owner.frameGeometry().center().y(), 1);

    // Closing unloads the window; the next command builds a fresh one.
    QPointer<frmMSTS2Tarnwick> closed(first);
    first->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return closed.isNull(); }));
    showConverter(&owner, program.services());
    windows = owner.findChildren<frmMSTS2Tarnwick*>();
    ASSERT_EQ(windows.size(), 1);
    EXPECT_TRUE(windows[0]->isVisible());
    windows[0]->close();
}
