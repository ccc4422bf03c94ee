#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "app/converter/converter_services.h"
#include "app/converter/converter_window.h"
#include "window_fixture.h"

using namespace converter;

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

    // Closing unloads the window; the next command builds a fresh one.
    QPointer<frmMSTS2Tarnwick> closed(first);
    first->close();
    QTest::qWait(50);
    EXPECT_TRUE(closed.isNull());
    showConverter(&owner, program.services());
    windows = owner.findChildren<frmMSTS2Tarnwick*>();
    ASSERT_EQ(windows.size(), 1);
    EXPECT_TRUE(windows[0]->isVisible());
    windows[0]->close();
}
