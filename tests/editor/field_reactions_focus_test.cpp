/*
 * Checks what focus does to the main window's fields. Gaining focus shows a balloon tip whose
 * title comes from the field's row in the text or option tip table. Leaving a field runs the same
 * fixing and cleaning as the lost-focus handlers. The fixture turns balloon tips on and sets the
 * XP flag to true, and TearDown undoes both and closes any open balloon. Tests that rely on real
 * focus changes show and activate the window first, while the first test sends focus-in events
 * straight to every control in field order.
 */
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "app/editor/field_tips.h"
#include "app/editor/main_window.h"
#include "app/vehicle/settings.h"
#include "app/vehicle/vehicle_fields.h"
#include "platform/gui/balloon_tip.h"
#include "platform/gui/os_version.h"

using editor::frmMain;
using platform::BalloonTip;

namespace {

class FocusReactions : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Saved so TearDown can restore the setting.
        savedTips = editor::Settings().DisplayBalloonTips;
        editor::Settings().DisplayBalloonTips = true;
        platform::setIsXP(true);
    }
    void TearDown() override
    {
        // A balloon left open would show up in the next test's BalloonTip::current().
        BalloonTip::dismissCurrent();
        editor::Settings().DisplayBalloonTips = savedTips;
        // The flag goes back to what the real check reports.
        platform::setIsXP(platform::IsWindowsXPOrLater());
    }
    void showWindow()
    {
        w.show();
        w.activateWindow();
        // Real focus changes need the window active; a failed ASSERT ends only this helper.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    // The balloon of the field's row, on the field or on an option list's edit part.
    static void expectBalloonOn(QWidget* field)
    {
        // A control that is not a combo box is looked up in the text tip table.
        auto* option = qobject_cast<QComboBox*>(field);
        const QString name = editor::FieldNameOf(field);
        const editor::FieldTip* row = option ? editor::FindOptionFieldTip(name) : editor::FindTextFieldTip(name);
        ASSERT_NE(row, nullptr) << qPrintable(field->objectName());
        ASSERT_NE(BalloonTip::current(), nullptr) << qPrintable(field->objectName());
        EXPECT_EQ(BalloonTip::current()->title(), row->title);
        // For an option list the balloon points at the combo box's line edit, not at the combo
        // itself.
        EXPECT_EQ(BalloonTip::current()->target(), option ? static_cast<QWidget*>(option->lineEdit()) : field);
    }
    QLineEdit* box(const char* name) { return qobject_cast<QLineEdit*>(w.fieldControl(name)); }

    bool savedTips = true;
    frmMain w{platform::ProgramFolder()};
};

TEST_F(FocusReactions, EveryTextAndOptionFieldShowsItsBalloon)
{
    int fields = 0;
    for (const editor::FieldRef& r : editor::FieldOrder()) {
        QWidget* control = w.fieldControl(r.def->name, r.index);
        // Closed before each event, so current() can only be this control's balloon.
        BalloonTip::dismissCurrent();
        // A synthetic focus-in, so the window need not be shown.
        QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(control, &focusIn);
        const QString field = QStringLiteral("%1(%2)").arg(r.def->name).arg(r.index);
        // List fields show no balloon and are not counted.
        if (r.def->kind == editor::FieldKind::List) {
            EXPECT_EQ(BalloonTip::current(), nullptr) << qPrintable(field);
            continue;
        }
        ++fields;
        const bool option = r.def->kind == editor::FieldKind::Option;
        const editor::FieldTip* row =
            option ? editor::FindOptionFieldTip(r.def->name) : editor::FindTextFieldTip(r.def->name);
        ASSERT_NE(row, nullptr) << qPrintable(field);
        ASSERT_NE(BalloonTip::current(), nullptr) << qPrintable(field);
        EXPECT_EQ(BalloonTip::current()->title(), row->title) << qPrintable(field);
        QWidget* target = option ? static_cast<QWidget*>(qobject_cast<QComboBox*>(control)->lineEdit()) : control;
        EXPECT_EQ(BalloonTip::current()->target(), target) << qPrintable(field);
    }
    // The 66 fields with every array element: the field order less the compatible list.
    EXPECT_EQ(fields, editor::FieldOrder().size() - 1);
}

TEST_F(FocusReactions, FocusByCodeOrKeyboardShowsTheBalloonAndLeavingCleans)
{
    showWindow();
    box("txtInternalName")->setFocus();
    expectBalloonOn(box("txtInternalName"));
    box("txtInternalName")->setText("abc");

    // The next field in the tab order takes the focus: the name is fixed, the description's balloon shows.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Tab ran the lost-focus fixing: upper case and padding.
    EXPECT_EQ(box("txtInternalName")->text(), "ABC     ");
    QWidget* next = QApplication::focusWidget();
    ASSERT_NE(next, box("txtInternalName"));
    expectBalloonOn(next);

    box("txtDescriptionUS")->setFocus();
    box("txtDescriptionUS")->setText("\"Big\" <loco>");
    auto* option = qobject_cast<QComboBox*>(w.fieldControl("cbxColorType"));
    // Moving the focus into the option list is what cleans the description left behind.
    option->setFocus();
    EXPECT_EQ(box("txtDescriptionUS")->text(), "'Big' loco");
    expectBalloonOn(option);

    // Tips switched off: the focus moves without a balloon, the cleaning still happens.
    editor::Settings().DisplayBalloonTips = false;
    // Closed so that current() stays null unless a new balloon appears.
    BalloonTip::dismissCurrent();
    box("txtDescriptionFR")->setFocus();
    box("txtDescriptionFR")->setText("<a>");
    box("txtPower")->setFocus();
    EXPECT_EQ(BalloonTip::current(), nullptr);
    EXPECT_EQ(box("txtDescriptionFR")->text(), "a");
}

TEST_F(FocusReactions, AnotherWindowTakingTheFocusIsNotLeavingTheField)
{
    showWindow();
    box("txtInternalName")->setFocus();
    box("txtInternalName")->setText("abc");
    // The text is left unfixed, so any leave handling would show in it, and any balloon from
    // setFocus is closed.
    BalloonTip::dismissCurrent();

    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    // Losing activation to another window does not fix the name.
    EXPECT_EQ(box("txtInternalName")->text(), "abc");

    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // On reactivation the focus returns to the same box.
    EXPECT_EQ(QApplication::focusWidget(), box("txtInternalName"));
    EXPECT_EQ(BalloonTip::current(), nullptr) << "coming back is no new focus";
    EXPECT_EQ(box("txtInternalName")->text(), "abc");
}

} // namespace
