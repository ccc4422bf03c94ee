/*
 * Tests the tables that pair vehicle-definition fields with a balloon title and text, and
 * ShowControlTip, which finds the row for a control by its object name and shows a BalloonTip on
 * it. The table tests check the row counts, that each field has a row only in the part that
 * matches its kind, and that matching is exact and case-sensitive. The widget tests build a window
 * whose controls carry main-window names, switch the balloon setting on and set the platform's XP
 * flag, and restore both afterwards. BalloonTip::current() tells each test what was shown, if
 * anything.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSet>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "app/editor/field_tips.h"
#include "app/vehicle/settings.h"
#include "app/vehicle/vehicle_fields.h"
#include "platform/gui/balloon_tip.h"
#include "platform/gui/os_version.h"

using platform::BalloonTip;

namespace {

TEST(FieldTipTableTest, OneRowPerFieldWithAFocusReaction)
{
    EXPECT_EQ(editor::TextFieldTips().size(), 35);
    EXPECT_EQ(editor::OptionFieldTips().size(), 31);

    // Every text and option field of the vehicle definition has exactly one row, in its own part
    // of the table; the list of compatible vehicles has none.
    QSet<QString> rowFields;
    for (const editor::FieldTip& row : editor::TextFieldTips() + editor::OptionFieldTips())
        rowFields.insert(row.field);
    // 35 text rows plus 31 option rows make 66, so a set of 66 names means no field name appears
    // twice, within a part or across the two.
    EXPECT_EQ(rowFields.size(), 66);
    // The field's kind decides which lookup must succeed and which must fail; the List kind must
    // be missing from both.
    for (const editor::FieldDef& field : editor::AllFields()) {
        switch (field.kind) {
        case editor::FieldKind::Text:
            EXPECT_NE(editor::FindTextFieldTip(field.name), nullptr) << qPrintable(field.name);
            EXPECT_EQ(editor::FindOptionFieldTip(field.name), nullptr) << qPrintable(field.name);
            break;
        case editor::FieldKind::Option:
            EXPECT_NE(editor::FindOptionFieldTip(field.name), nullptr) << qPrintable(field.name);
            EXPECT_EQ(editor::FindTextFieldTip(field.name), nullptr) << qPrintable(field.name);
            break;
        case editor::FieldKind::List:
            EXPECT_EQ(editor::FindTextFieldTip(field.name), nullptr);
            EXPECT_EQ(editor::FindOptionFieldTip(field.name), nullptr);
            break;
        }
    }
}

TEST(FieldTipTableTest, RowsAreExactAndMatchedWithLetterCase)
{
    const editor::FieldTip* power = editor::FindTextFieldTip(QStringLiteral("txtPower"));
    ASSERT_NE(power, nullptr);
    EXPECT_EQ(power->title, QStringLiteral("Power (0 - 65535)"));
    EXPECT_EQ(power->text, QStringLiteral("Enter the power (in hP) of the vehicle, or use the button ('...') to "
                                          "bring up an inputbox for the power in KiloWatts and automatic "
                                          "conversion to Horsepower."));
    // Texts keep their double blanks.
    EXPECT_TRUE(editor::FindTextFieldTip(QStringLiteral("txtReliability"))
                    ->text.contains(QStringLiteral("less reliable.  Setting")));

    const editor::FieldTip* reversed = editor::FindOptionFieldTip(QStringLiteral("cbxSpriteFlagReversed"));
    ASSERT_NE(reversed, nullptr);
    EXPECT_EQ(reversed->title, QStringLiteral("Bit_reversed"));
    EXPECT_EQ(reversed->text, QStringLiteral("<unknown purpose>."));
    // Different fields may share one text: txtSpriteField7's row carries the same placeholder text
    // as the reversed flag.
    EXPECT_EQ(editor::FindTextFieldTip(QStringLiteral("txtSpriteField7"))->text, reversed->text);

    // "txtpower" differs from "txtPower" only in the case of one letter, and it finds nothing.
    EXPECT_EQ(editor::FindTextFieldTip(QStringLiteral("txtpower")), nullptr);
    // The order of the rows is fixed: text rows begin with the internal name and option rows end
    // with cbxVehPosField4.
    EXPECT_EQ(editor::TextFieldTips().first().field, QStringLiteral("txtInternalName"));
    EXPECT_EQ(editor::OptionFieldTips().last().field, QStringLiteral("cbxVehPosField4"));
}

// A window with a few fields named as the main window names them.
class ShowControlTipTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The setting is program-wide, so its value is kept here and put back in TearDown;
        // otherwise later tests would see tips switched on.
        savedTips = editor::Settings().DisplayBalloonTips;
        editor::Settings().DisplayBalloonTips = true;
        // Setting the XP flag makes balloons available on any machine; TearDown restores the value
        // IsWindowsXPOrLater reports.
        platform::setIsXP(true);

        auto* layout = new QVBoxLayout(&window);
        power = addEdit(layout, QStringLiteral("txtPower"));
        // The names carry an index in parentheses, e.g. "txtSpriteField3(2)", and each element is
        // expected to use the "txtSpriteField3" row.
        for (int k = 0; k < 4; ++k)
            spriteField3[k] = addEdit(layout, QStringLiteral("txtSpriteField3(%1)").arg(k));
        flag = new QComboBox(&window);
        flag->setObjectName(QStringLiteral("cbxSpriteFlagReversed(1)"));
        // An editable combo whose line edit is read-only gives the balloon an edit part to sit on,
        // while the user still cannot type into it.
        flag->setEditable(true);
        flag->lineEdit()->setReadOnly(true);
        layout->addWidget(flag);
        compatible = new QListWidget(&window);
        compatible->setObjectName(QStringLiteral("lstCompatible"));
        layout->addWidget(compatible);
        window.show();
        window.activateWindow();
        // Focus and balloons need an active window, so the test stops here if the window never
        // becomes active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    void TearDown() override
    {
        // Dismissing here keeps a balloon left by one test from counting as current in the next.
        BalloonTip::dismissCurrent();
        editor::Settings().DisplayBalloonTips = savedTips;
        platform::setIsXP(platform::IsWindowsXPOrLater());
    }
    QLineEdit* addEdit(QVBoxLayout* layout, const QString& name)
    {
        auto* edit = new QLineEdit(&window);
        edit->setObjectName(name);
        layout->addWidget(edit);
        return edit;
    }

    bool savedTips = true;
    QWidget window;
    QLineEdit* power = nullptr;
    QLineEdit* spriteField3[4] = {};
    QComboBox* flag = nullptr;
    QListWidget* compatible = nullptr;
};

TEST_F(ShowControlTipTest, NothingWhenTipsAreOffAndShownOnceSwitchedOn)
{
    editor::Settings().DisplayBalloonTips = false;
    power->setFocus();
    editor::ShowControlTip(power);
    EXPECT_EQ(BalloonTip::current(), nullptr);

    // The setting is read at each focus change.
    editor::Settings().DisplayBalloonTips = true;
    // Focus does not change before this call; the second call shows the balloon only because the
    // setting is read again.
    editor::ShowControlTip(power);
    ASSERT_NE(BalloonTip::current(), nullptr);
    EXPECT_EQ(BalloonTip::current()->target(), power);
    EXPECT_EQ(BalloonTip::current()->title(), QStringLiteral("Power (0 - 65535)"));
}

TEST_F(ShowControlTipTest, NothingWhereTheSystemHasNoBalloons)
{
    // With the flag off, nothing is shown, even though the setting is on and txtPower has a row.
    platform::setIsXP(false);
    editor::ShowControlTip(power);
    EXPECT_EQ(BalloonTip::current(), nullptr);
}

TEST_F(ShowControlTipTest, ArrayElementsShareTheirArraysRow)
{
    const editor::FieldTip* row = editor::FindTextFieldTip(QStringLiteral("txtSpriteField3"));
    for (QLineEdit* element : spriteField3) {
        element->setFocus();
        editor::ShowControlTip(element);
        ASSERT_NE(BalloonTip::current(), nullptr) << qPrintable(element->objectName());
        EXPECT_EQ(BalloonTip::current()->target(), element);
        EXPECT_EQ(BalloonTip::current()->title(), row->title);
        EXPECT_EQ(BalloonTip::current()->text(), row->text);
    }
}

TEST_F(ShowControlTipTest, OptionFieldBalloonSitsOnTheEditPart)
{
    flag->setFocus();
    editor::ShowControlTip(flag);
    ASSERT_NE(BalloonTip::current(), nullptr);
    // The balloon targets the combo's line edit, not the combo itself.
    EXPECT_EQ(BalloonTip::current()->target(), flag->lineEdit());
    EXPECT_EQ(BalloonTip::current()->title(), QStringLiteral("Bit_reversed"));
    EXPECT_EQ(BalloonTip::current()->text(), QStringLiteral("<unknown purpose>."));
}

TEST_F(ShowControlTipTest, ControlsWithoutARowShowNothing)
{
    editor::ShowControlTip(compatible);
    EXPECT_EQ(BalloonTip::current(), nullptr);

    // A text field's name looked up among option rows finds nothing, and the other way round.
    QComboBox misnamed(&window);
    misnamed.setObjectName(QStringLiteral("txtPower"));
    misnamed.setEditable(true);
    editor::ShowControlTip(&misnamed);
    EXPECT_EQ(BalloonTip::current(), nullptr);

    // An option list without an edit part has nowhere to put its balloon.
    QComboBox plainList(&window);
    // The combo is never made editable, so lineEdit() returns null and it has no edit part.
    plainList.setObjectName(QStringLiteral("cbxClass"));
    editor::ShowControlTip(&plainList);
    EXPECT_EQ(BalloonTip::current(), nullptr);

    // A null control is accepted and shows nothing.
    editor::ShowControlTip(nullptr);
    EXPECT_EQ(BalloonTip::current(), nullptr);
}

} // namespace
