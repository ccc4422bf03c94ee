/*
 * Checks the main window's buttons and leave-field reactions through controls found by field name.
 * It covers adding and removing compatible-vehicle entries, copying the US description into the
 * other description fields, and cleaning a description or fixing the internal name when its field
 * is left. It also covers the two bogey buttons. Outcomes are read from the definition behind the
 * window as well as from the widgets, so both must stay in step, and fieldChanged spies show which
 * writes happen and in what order.
 */
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "app/editor/field_reactions.h"
#include "app/editor/main_window.h"
#include "platform/gui/controls/status_bar.h"
#include "support/scripted_prompts.h"

using editor::frmMain;

namespace {

// Reads the list widget row by row, so the checks see what is displayed and not only the
// definition.
QStringList entries(const QListWidget* list)
{
    QStringList names;
    for (int row = 0; row < list->count(); ++row)
        names << list->item(row)->text();
    return names;
}

// A fresh window for each test. The helpers return null when a control is not of the cast type.
class FieldReactionsButtons : public ::testing::Test {
protected:
    QPushButton* button(const char* name) { return qobject_cast<QPushButton*>(w.fieldControl(name)); }
    QLineEdit* box(const char* name) { return qobject_cast<QLineEdit*>(w.fieldControl(name)); }
    QListWidget* compatible() { return qobject_cast<QListWidget*>(w.fieldControl("lstCompatible")); }

    frmMain w{platform::ProgramFolder()};
};

TEST_F(FieldReactionsButtons, AddingACompatibleVehicle)
{
    // Lower case becomes upper case, padded with spaces to eight characters.
    box("txtCompatible")->setText("abc");
    button("cmdAdd")->click();
    EXPECT_EQ(entries(compatible()), QStringList{"ABC     "});
    EXPECT_EQ(box("txtCompatible")->text(), "ABC     ") << "the box keeps the fixed name";

    // The same name again, typed either way, adds nothing.
    button("cmdAdd")->click();
    box("txtCompatible")->setText("ABC");
    button("cmdAdd")->click();
    // Duplicates are found after fixing, so "ABC" matches the stored "ABC     ".
    EXPECT_EQ(w.definition().compatible(), QStringList{"ABC     "});

    // Compared exactly: an entry from a file in lower case is another name. Names longer than
    // eight characters are cut, and the list is not sorted.
    w.definition().setCompatible({"abc     "});
    box("txtCompatible")->setText("abc");
    button("cmdAdd")->click();
    box("txtCompatible")->setText("aaaaaaaaaaa");
    button("cmdAdd")->click();
    EXPECT_EQ(entries(compatible()), QStringList({"abc     ", "ABC     ", "AAAAAAAA"}));

    // An empty box adds nothing, not even a blank name.
    box("txtCompatible")->clear();
    // Unlike the internal name, where an empty box becomes eight spaces, an empty compatible box
    // is not padded.
    button("cmdAdd")->click();
    EXPECT_EQ(w.definition().compatible().size(), 3);
    EXPECT_EQ(box("txtCompatible")->text(), "");
}

TEST_F(FieldReactionsButtons, RemovingTheSelectedCompatibleVehicle)
{
    w.definition().setCompatible({"ONE     ", "TWO     ", "THREE   "});
    compatible()->clearSelection();
    button("cmdRemove")->click();
    EXPECT_EQ(w.definition().compatible().size(), 3) << "nothing selected, nothing removed";

    // Row 1 is TWO; removing it updates both the definition and the widget.
    compatible()->setCurrentRow(1);
    button("cmdRemove")->click();
    EXPECT_EQ(w.definition().compatible(), QStringList({"ONE     ", "THREE   "}));
    EXPECT_EQ(entries(compatible()), QStringList({"ONE     ", "THREE   "}));
}

TEST_F(FieldReactionsButtons, CopyingTheUsDescriptionInItsOrder)
{
    w.definition().setText("txtDescriptionUS", "Big \"Rocket\"");
    // Each fieldChanged carries the field name as its first argument, so the spy gives the order
    // of the writes.
    QSignalSpy changes(&w.definition(), &editor::VehicleDefinition::fieldChanged);
    button("cmdCopyDescription")->click();
    QStringList order;
    for (const QList<QVariant>& change : changes)
        order << change.at(0).toString();
    // The US field itself is not written: seven writes, one for each other field.
    EXPECT_EQ(order, QStringList({"txtDescription11", "txtDescription9", "txtDescriptionIT", "txtDescriptionES",
                                  "txtDescriptionFR", "txtDescriptionDE", "txtDescriptionUK"}));
    // Copying does not clean the text, so the double quotes survive in every box, the US one
    // included.
    for (const QString& field : editor::DescriptionFields())
        EXPECT_EQ(box(field.toLatin1())->text(), "Big \"Rocket\"") << qPrintable(field);
}

TEST_F(FieldReactionsButtons, LeavingADescriptionCleansIt)
{
    const struct {
        const char* typed;
        const char* cleaned;
    } cases[] = {
        {"The \"Rocket\" <fast>", "The 'Rocket' fast"},
        {"<<a>> \"\"", "a ''"},
        {"plain 'words' & more", "plain 'words' & more"},
    };
    // Every description field gets the same cleaning.
    for (const QString& field : editor::DescriptionFields()) {
        for (const auto& c : cases) {
            w.definition().setText(field, c.typed);
            w.txtDescription_LostFocus(field);
            EXPECT_EQ(w.definition().text(field), c.cleaned) << qPrintable(field) << ": " << c.typed;
        }
    }

    // Each step that changes the US text refreshes the status text; an unchanged text raises nothing.
    w.definition().setText("txtInternalName", "LOCO    ");
    w.definition().setText("txtDescriptionUS", "a\"<b>");
    QSignalSpy changes(&w.definition(), &editor::VehicleDefinition::fieldChanged);
    // Replacing the quote, dropping < and dropping > each change the text, hence three signals.
    w.txtDescription_LostFocus("txtDescriptionUS");
    EXPECT_EQ(changes.size(), 3);
    // The status shows the internal name without its padding, then the description in parentheses.
    EXPECT_EQ(w.statusBar()->panelText("vehicleinfo"), "LOCO (a'b)");
    changes.clear();
    // Text that is already clean leads to no write at all.
    w.txtDescription_LostFocus("txtDescriptionUS");
    EXPECT_EQ(changes.size(), 0);
}

TEST_F(FieldReactionsButtons, LeavingTheInternalNameFixesIt)
{
    const struct {
        const char* typed;
        const char* fixed;
    } cases[] = {{"abc", "ABC     "}, {"longername", "LONGERNA"}, {"", "        "}, {" x", " X      "}};
    for (const auto& c : cases) {
        box("txtInternalName")->setText(c.typed);
        w.txtInternalName_LostFocus();
        EXPECT_EQ(box("txtInternalName")->text(), c.fixed) << c.typed;
        EXPECT_EQ(w.definition().text("txtInternalName"), c.fixed);
    }
    w.definition().setText("txtDescriptionUS", "desc");
    box("txtInternalName")->setText("new");
    w.txtInternalName_LostFocus();
    // Leaving the name also refreshes the status text.
    EXPECT_EQ(w.statusBar()->panelText("vehicleinfo"), "NEW (desc)");
}

TEST_F(FieldReactionsButtons, EachBogeyButtonWorksOnItsOwnSpriteSet)
{
    ScriptedPromptsScope prompts;
    // Two empty answers cancel both dialogs; set 0 proposes 008.png and set 1 144.png, their
    // default image numbers.
    prompts->fileAnswers = {"", ""};
    qobject_cast<QPushButton*>(w.fieldControl("cmdCalculateBogeypos", 0))->click();
    qobject_cast<QPushButton*>(w.fieldControl("cmdCalculateBogeypos", 1))->click();
    ASSERT_EQ(prompts->asked.size(), 2);
    EXPECT_EQ(prompts->asked[0].record.fileName, "008.png");
    EXPECT_EQ(prompts->asked[1].record.fileName, "144.png");
    // Cancelled: nothing changes.
    EXPECT_EQ(w.definition().text("txtSpriteField6", 1), editor::FindField("txtSpriteField6")->defaultText);
}

} // namespace
