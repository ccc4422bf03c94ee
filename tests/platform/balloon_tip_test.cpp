/*
 * Checks the Windows-version rule used to decide whether balloons are supported, the lookup of a
 * combo box's edit part, and the BalloonTip shown by ShowEditBalloon. Only one balloon is current
 * at a time. It goes away when the user types into its field, the field loses focus or is
 * destroyed, a key reaches the owning combo, or the balloon is clicked. setIsXP overrides the
 * support flag for the fixture. TearDown dismisses any balloon and restores the flag from the real
 * check, so no state carries into the next test.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "platform/gui/balloon_tip.h"
#include "platform/gui/os_version.h"

using platform::BalloonTip;

namespace {

TEST(OsVersionTest, BalloonVersionRule)
{
    struct Case {
        int major, minor;
        bool expected;
    };
    const Case cases[] = {
        {4, 0, false}, {5, 0, false}, // Windows 95/NT 4, Windows 2000
        {5, 1, true},  {5, 2, true},  // XP, Server 2003
        {6, 0, true},  {6, 1, true}, {10, 0, true},
        {4, 10, false}, {4, 11, true}, // the rule adds minor / 10 to major, nothing cleverer
    };
    // The version is streamed into the failure message, so a failing case names itself.
    for (const Case& c : cases)
        EXPECT_EQ(platform::IsWindowsXPOrLater(c.major, c.minor), c.expected) << c.major << "." << c.minor;
}

TEST(OsVersionTest, ThisPlatformCountsAsXPOrLater)
{
    EXPECT_TRUE(platform::IsWindowsXPOrLater());
}

// Only an editable combo has an edit part. A plain list and a null pointer both give nullptr.
TEST(OsVersionTest, ComboEditWindowIsTheLineEdit)
{
    QComboBox editable;
    editable.setEditable(true);
    EXPECT_EQ(platform::GetComboEditWindow(&editable), editable.lineEdit());

    QComboBox plainList;
    EXPECT_EQ(platform::GetComboEditWindow(&plainList), nullptr);
    EXPECT_EQ(platform::GetComboEditWindow(nullptr), nullptr);
}

class BalloonTipTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Forces balloon support on whatever the real check says, so every test here can show one.
        platform::setIsXP(true);
        auto* layout = new QVBoxLayout(&window);
        first = new QLineEdit(&window);
        second = new QLineEdit(&window);
        combo = new QComboBox(&window);
        combo->setEditable(true);
        combo->addItems({QStringLiteral("Yes"), QStringLiteral("No")});
        // The combo keeps a read-only edit part while it stays editable, so it has an edit window
        // for the balloon to point at.
        combo->lineEdit()->setReadOnly(true);
        layout->addWidget(first);
        layout->addWidget(second);
        layout->addWidget(combo);
        window.show();
        window.activateWindow();
        // Focus changes are only delivered in an active window, and the focus tests rely on them.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        first->setFocus();
        // Lets the focus-in reach first before a test starts. The balloon's focus check is then
        // made against the right field.
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        // Without this, a balloon from one test would still be current in the next.
        BalloonTip::dismissCurrent();
        platform::setIsXP(platform::IsWindowsXPOrLater());
    }

    QWidget window;
    QLineEdit* first = nullptr;
    QLineEdit* second = nullptr;
    QComboBox* combo = nullptr;
};

TEST_F(BalloonTipTest, ShowsTitleAndTextPointingAtTheField)
{
    EXPECT_TRUE(platform::ShowEditBalloon(QStringLiteral("Power"), QStringLiteral("Enter the power."), first, true));
    BalloonTip* balloon = BalloonTip::current();
    ASSERT_NE(balloon, nullptr);
    EXPECT_TRUE(balloon->isVisible());
    EXPECT_EQ(balloon->title(), QStringLiteral("Power"));
    EXPECT_EQ(balloon->text(), QStringLiteral("Enter the power."));
    EXPECT_EQ(balloon->target(), first);

    // The pointer touches the field's bottom edge (or its top when there is no room below) and
    // lies on the balloon's own edge.
    const QRect field(first->mapToGlobal(QPoint(0, 0)), first->size());
    EXPECT_GE(balloon->anchor().x(), field.left());
    EXPECT_LE(balloon->anchor().x(), field.right());
    // QRect::bottom() is top + height - 1, hence the +1. For a field at y=100 that is 20 high,
    // bottom() is 119, so a balloon below it anchors at 120.
    EXPECT_EQ(balloon->anchor().y(), balloon->pointsDown() ? field.top() : field.bottom() + 1);
    const QRect geometry = balloon->geometry();
    EXPECT_EQ(balloon->pointsDown() ? geometry.bottom() + 1 : geometry.top(), balloon->anchor().y());
    // It does not take the focus from the field.
    EXPECT_EQ(QApplication::focusWidget(), first);
}

TEST_F(BalloonTipTest, NothingWithoutBalloonSupportOrField)
{
    // Without balloon support the call fails and shows nothing. A null field fails too, even with
    // support.
    platform::setIsXP(false);
    EXPECT_FALSE(platform::ShowEditBalloon(QStringLiteral("t"), QStringLiteral("x"), first, true));
    EXPECT_EQ(BalloonTip::current(), nullptr);

    platform::setIsXP(true);
    EXPECT_FALSE(platform::ShowEditBalloon(QStringLiteral("t"), QStringLiteral("x"), nullptr, true));
    EXPECT_EQ(BalloonTip::current(), nullptr);
}

TEST_F(BalloonTipTest, NextBalloonReplacesTheLastAndHideOnlyRemovesItsOwn)
{
    platform::ShowEditBalloon(QStringLiteral("one"), QString(), first, true);
    QPointer<BalloonTip> old = BalloonTip::current();
    platform::ShowEditBalloon(QStringLiteral("two"), QString(), second, true);
    ASSERT_NE(BalloonTip::current(), nullptr);
    EXPECT_EQ(BalloonTip::current()->title(), QStringLiteral("two"));
    // The replaced balloon is removed with a deferred delete, so it is gone only once posted
    // deletions are run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(old.isNull());

    // Hiding for a field that does not own the current balloon still returns true but leaves that
    // balloon alone.
    EXPECT_TRUE(platform::ShowEditBalloon(QString(), QString(), first, false));
    EXPECT_NE(BalloonTip::current(), nullptr);
    EXPECT_TRUE(platform::ShowEditBalloon(QString(), QString(), second, false));
    EXPECT_EQ(BalloonTip::current(), nullptr);
}

TEST_F(BalloonTipTest, GoneWhenTheUserTypes)
{
    platform::ShowEditBalloon(QStringLiteral("t"), QStringLiteral("x"), first, true);
    // The 'a' both removes the balloon and still reaches the field.
    QTest::keyClick(first, Qt::Key_Shift); // a modifier alone is no typing
    EXPECT_NE(BalloonTip::current(), nullptr);
    QTest::keyClick(first, Qt::Key_A);
    EXPECT_EQ(BalloonTip::current(), nullptr);
    EXPECT_EQ(first->text(), QStringLiteral("a"));
}

TEST_F(BalloonTipTest, GoneWhenTheFieldLosesTheFocus)
{
    platform::ShowEditBalloon(QStringLiteral("t"), QStringLiteral("x"), first, true);
    second->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(BalloonTip::current(), nullptr);
}

TEST_F(BalloonTipTest, GoneWhenTheFieldIsDestroyed)
{
    platform::ShowEditBalloon(QStringLiteral("t"), QStringLiteral("x"), second, true);
    // The balloon is gone at once, with no event processing, when its field is deleted.
    delete second;
    second = nullptr;
    EXPECT_EQ(BalloonTip::current(), nullptr);
}

TEST_F(BalloonTipTest, OptionListBalloonOnItsEditPartGoesWithKeysAndFocusOfTheList)
{
    combo->setFocus();
    QCoreApplication::processEvents();
    QWidget* edit = platform::GetComboEditWindow(combo);
    platform::ShowEditBalloon(QStringLiteral("t"), QStringLiteral("x"), edit, true);
    ASSERT_NE(BalloonTip::current(), nullptr);
    EXPECT_EQ(BalloonTip::current()->target(), edit);

    // The balloon sits on the edit part, but a key sent to the combo itself removes it.
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(BalloonTip::current(), nullptr);

    platform::ShowEditBalloon(QStringLiteral("t"), QStringLiteral("x"), edit, true);
    // Focus leaving the combo also removes a balloon on its edit part.
    first->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(BalloonTip::current(), nullptr);
}

TEST_F(BalloonTipTest, ClickingTheBalloonClosesIt)
{
    platform::ShowEditBalloon(QStringLiteral("t"), QStringLiteral("x"), first, true);
    BalloonTip* balloon = BalloonTip::current();
    ASSERT_NE(balloon, nullptr);
    QTest::mouseClick(balloon, Qt::LeftButton, {}, balloon->rect().center());
    EXPECT_EQ(BalloonTip::current(), nullptr);
}

} // namespace
