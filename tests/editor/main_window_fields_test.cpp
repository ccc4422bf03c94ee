/*
 * Checks how frmMain ties each field of its VehicleDefinition to a control. Every entry of
 * editor::FieldOrder() is looked up with fieldControl by name and optional array index. The tests
 * check each control's kind, object name, colour and label, and that NewVehicle shows every
 * default under a wait cursor. They also cover the count fields that switch items of the sprite,
 * part and cargo list bars, the status-bar panels, and two-way syncing between the model and the
 * controls, including a compatible list that grows one row per import entry.
 */
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "app/editor/main_window.h"
#include "app/objectxml/object_xml_import.h"
#include "platform/gui/controls/list_bar.h"
#include "platform/gui/controls/rich_edit.h"
#include "platform/gui/controls/status_bar.h"

using editor::FieldKind;
using editor::frmMain;
using editor::kNoIndex;

namespace {

// Fields without an index go by their bare name and array fields by "name(index)", the form the
// controls' objectName must have.
QString entryName(const editor::FieldRef& r)
{
    return r.index == kNoIndex ? r.def->name : QStringLiteral("%1(%2)").arg(r.def->name).arg(r.index);
}

// Moves every field away from its default through its control, as a user would.
void changeEveryField(frmMain& w)
{
    for (const editor::FieldRef& r : editor::FieldOrder()) {
        QWidget* control = w.fieldControl(r.def->name, r.index);
        // An option list steps one position past its default and wraps round with the modulo. The
        // sprite folder's box is read-only, so its branch comes before the generic line-edit case
        // and sets the folder through the model.
        if (auto* list = qobject_cast<QComboBox*>(control))
            list->setCurrentIndex((r.def->defaultPosition + 1) % list->count());
        else if (auto* items = qobject_cast<QListWidget*>(control))
            items->addItem("OTHER   ");
        else if (r.def->name == "txtSpriteFolder")
            w.definition().setSpriteFolder("/somewhere/sprites/");
        else if (auto* box = qobject_cast<QLineEdit*>(control))
            box->setText("changed");
    }
}

TEST(MainWindowFields, EveryFieldHasANamedControl)
{
    frmMain w(platform::ProgramFolder());
    for (const editor::FieldRef& r : editor::FieldOrder()) {
        QWidget* control = w.fieldControl(r.def->name, r.index);
        ASSERT_NE(control, nullptr) << entryName(r).toStdString();
        EXPECT_EQ(control->objectName(), entryName(r));
        switch (r.def->kind) {
        case FieldKind::Text: EXPECT_NE(qobject_cast<QLineEdit*>(control), nullptr); break;
        case FieldKind::Option: {
            auto* list = qobject_cast<QComboBox*>(control);
            ASSERT_NE(list, nullptr);
            // The list is editable only so it has a line edit; that edit is read-only, so typing
            // cannot enter a value that is not an item.
            EXPECT_TRUE(list->isEditable());
            EXPECT_TRUE(list->lineEdit()->isReadOnly()) << "only listed items can be chosen";
            break;
        }
        case FieldKind::List: EXPECT_NE(qobject_cast<QListWidget*>(control), nullptr); break;
        }
    }
    // Lookup ignores case but the control keeps the catalogue's spelling.
    EXPECT_EQ(w.fieldControl("TXTSPRITEFIELD0", 2)->objectName(), "txtSpriteField0(2)");
    EXPECT_EQ(w.fieldControl("txtrackspeed")->objectName(), "txtRackSpeed");
    // An array field needs an index, and a plain field given an index finds nothing.
    EXPECT_EQ(w.fieldControl("txtSpriteField0"), nullptr) << "array without index";
    EXPECT_EQ(w.fieldControl("txtPower", 0), nullptr);
    EXPECT_EQ(w.fieldControl("txtNoSuchField"), nullptr);
    EXPECT_TRUE(qobject_cast<QLineEdit*>(w.fieldControl("txtSpriteFolder"))->isReadOnly());
}

TEST(MainWindowFields, ResetShowsEveryDefaultInItsControl)
{
    frmMain w(platform::ProgramFolder());
    changeEveryField(w);
    w.rtbXML()->setText("<object/>");
    // Every control and the XML box were moved off their defaults first, so each check below
    // proves NewVehicle put the value back.
    w.NewVehicle();

    for (const editor::FieldRef& r : editor::FieldOrder()) {
        const std::string name = entryName(r).toStdString();
        QWidget* control = w.fieldControl(r.def->name, r.index);
        switch (r.def->kind) {
        case FieldKind::Text:
            EXPECT_EQ(qobject_cast<QLineEdit*>(control)->text(), r.def->defaultText) << name;
            break;
        case FieldKind::Option: {
            auto* list = qobject_cast<QComboBox*>(control);
            const editor::CodeTable& table = *r.def->table;
            // Items appear in table order, and each item's data is its code, so code and text can
            // be told apart.
            ASSERT_EQ(list->count(), table.items.size()) << name;
            for (int i = 0; i < list->count(); ++i) {
                EXPECT_EQ(list->itemText(i), table.items[i].text) << name;
                EXPECT_EQ(list->itemData(i).toInt(), table.items[i].code) << name;
            }
            EXPECT_EQ(list->currentIndex(), r.def->defaultPosition) << name;
            EXPECT_EQ(list->currentText(), table.items[r.def->defaultPosition].text) << name;
            break;
        }
        case FieldKind::List: EXPECT_EQ(qobject_cast<QListWidget*>(control)->count(), 0) << name; break;
        }
    }
    // The defaults a user sees, spelled out.
    const std::pair<const char*, const char*> shown[] = {
        {"txtInternalName", "NEW     "},     {"cbxSubClass", "Engine"},         {"cbxBit_0", "Yes"},
        {"cbxAnnounce", "No"},               {"cbxTrackType", "Standard gauge"}, {"cbxVisFxType", "None"},
        {"cbxColorType", "Electric"},        {"cbxRunningSoundEffect", "Track sound 1"},
        {"txtObsolete", "65535"},            {"txtDesigned", "1900"},           {"txtSpriteFolder", ""},
    };
    for (const auto& [name, text] : shown) {
        QWidget* control = w.fieldControl(name);
        // The spelled-out list mixes option lists and text boxes, so the control's type decides
        // which text is read.
        const QString actual = qobject_cast<QComboBox*>(control) ? qobject_cast<QComboBox*>(control)->currentText()
                                                                  : qobject_cast<QLineEdit*>(control)->text();
        EXPECT_EQ(actual, text) << name;
    }
    EXPECT_EQ(qobject_cast<QComboBox*>(w.fieldControl("cbxCargoType", 2))->currentText(), "Passengers");
    EXPECT_EQ(qobject_cast<QLineEdit*>(w.fieldControl("txtSpriteField0", 3))->text(), "64");
    EXPECT_EQ(qobject_cast<QLineEdit*>(w.fieldControl("txtVehPosField2", 1))->text(), "255");
    EXPECT_EQ(w.definition().spriteFolder(), "");
    EXPECT_EQ(w.rtbXML()->text(), "");
    EXPECT_EQ(w.statusBar()->panelText("xml"), "XML (line 1 of 1)");
    // The internal name "NEW     " loses its trailing blanks before the description is added.
    EXPECT_EQ(w.statusBar()->panelText("vehicleinfo"), "NEW (New vehicle)");
    EXPECT_FALSE(w.lbSprites()->itemOn("sprite2"));
    EXPECT_TRUE(w.picCargoSlot(0)->isHidden());
}

TEST(MainWindowFields, ResetRunsUnderTheHourglass)
{
    frmMain w(platform::ProgramFolder());
    QList<int> shapes;
    // Records the override cursor's shape at each field notice during the reset, or -1 if there is
    // none.
    QObject::connect(&w.definition(), &editor::VehicleDefinition::fieldChanged, [&shapes] {
        shapes << (QApplication::overrideCursor() ? int(QApplication::overrideCursor()->shape()) : -1);
    });
    w.NewVehicle();
    ASSERT_FALSE(shapes.isEmpty());
    // Every notice saw the wait cursor, and afterwards no override cursor is left on the stack.
    EXPECT_EQ(shapes.count(int(Qt::WaitCursor)), shapes.size());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(MainWindowFields, YellowFieldsAndLabels)
{
    frmMain w(platform::ProgramFolder());
    const QColor yellow(255, 255, 0);
    const std::pair<const char*, int> yellowFields[] = {
        {"cbxSubClass", kNoIndex},   {"cbxBit_1", kNoIndex},         {"cbxBit_D", kNoIndex},
        {"cbxRefittable", kNoIndex}, {"txtSpriteField0", 0},         {"txtSpriteField5", 3},
        {"txtSpriteField7", 1},      {"cbxSpriteFlagReversed", 2},   {"txtVehPosField0", 0},
        {"txtVehPosField3", 3},
    };
    for (const auto& [name, index] : yellowFields)
        EXPECT_EQ(w.fieldControl(name, index)->palette().color(QPalette::Base), yellow) << name;
    const std::pair<const char*, int> plainFields[] = {
        {"cbxClass", kNoIndex}, {"cbxBit_0", kNoIndex}, {"cbxAnnounce", kNoIndex}, {"txtSpriteField6", 0},
        {"cbxSpriteFlag1", 0},  {"cbxVehPosField4", 1}, {"txtVehPosField5", 2},    {"txtInternalName", kNoIndex},
    };
    for (const auto& [name, index] : plainFields)
        EXPECT_NE(w.fieldControl(name, index)->palette().color(QPalette::Base), yellow) << name;

    QStringList labels;
    for (const QLabel* label : w.findChildren<QLabel*>())
        labels << label->text();
    for (const char* text :
         {"Internal name:", "Class:", "Subclass:", "Description:", "US:", "CN:", "9:", "Reliability:",
          "Power in hP:", "Rackspeed in mph:", "Weight in tonnes:", "Obsolete from:", "Cost factor:",
          "Running cost index:", "Running cost factor:", "bit_D:", "Rackrail:", "Dual Head:", "Announce:",
          "Track type:", "3rd Rail:", "Catenary:", "Rack rail:", "Internal name(s) of compatbile vehicle(s):",
          "Sprite folder:", "Nr of sprites:", "Bogey sprites are:", "numdir:", "veh_type:", "bogeypos:",
          "spritenum:", "reversed:", "Nr of vehicle parts:", "field_3:", "Sprite:", "Effect pos.:",
          "Vis. FX type:", "Visual effect:", "Vis. FX height:", "Color type:", "Start sound:", "Running sound:",
          "Nr of cargo slots:", "Type of cargo:", "Capacity:"})
        EXPECT_TRUE(labels.contains(text)) << text;
    // The label is counted, not just found, because four separate labels carry this text.
    EXPECT_EQ(labels.count("spritenum:"), 4);

    // Every field on the pages shows the catalogue's label and colour in its own frame or panel.
    for (const editor::FieldRef& r : editor::FieldOrder()) {
        QWidget* control = w.fieldControl(r.def->name, r.index);
        const std::string entry = entryName(r).toStdString();
        // Compares both sides as booleans: a yellow background exactly when the catalogue marks
        // the field yellow.
        EXPECT_EQ(control->palette().color(QPalette::Base) == yellow, r.def->yellow) << entry;
        if (r.def->label.isEmpty())
            continue;
        QStringList beside;
        // Only direct children of the control's parent count, so the label must sit in the same
        // frame or panel as its control.
        for (const QLabel* label : control->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            beside << label->text();
        EXPECT_TRUE(beside.contains(r.def->label)) << entry;
    }

    const std::pair<const char*, const char*> buttons[] = {
        {"cmdAdd", ">"},           {"cmdRemove", "<"},          {"cmdCopyDescription", "Copy US to all"},
        {"cmdPower", "..."},       {"cmdSpeed", "..."},         {"cmdRackSpeed", "..."},
        {"cmdSelectSpriteFolder", "..."}, {"cmdPlayStartSound", "Play"}, {"cmdPlayRunningSound", "Play"},
        {"cmdOpenXML", "Open..."}, {"cmdEditXML", "Edit..."},
    };
    for (const auto& [name, caption] : buttons) {
        auto* button = qobject_cast<QPushButton*>(w.fieldControl(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(button->text(), caption);
    }
    // Each array index has its own calculate button.
    for (int k = 0; k < editor::kArraySize; ++k)
        EXPECT_EQ(qobject_cast<QPushButton*>(w.fieldControl("cmdCalculateBogeypos", k))->text(), "...");
}

QString barState(const platform::ListBar* bar, const QString& prefix)
{
    QString state;
    for (int k = 1; k <= 4; ++k) {
        const QString key = prefix + QString::number(k);
        // Selection is tested first because a selected item is also on; S outranks 1.
        state += bar->itemSelected(key) ? 'S' : bar->itemOn(key) ? '1' : '0';
    }
    return state;
}

TEST(MainWindowFields, CountFieldsSetUpTheirBars)
{
    frmMain w(platform::ProgramFolder());
    auto& v = w.definition();
    // At the start the sprite and part bars have their first item selected, and the cargo bar has
    // nothing on.
    EXPECT_EQ(barState(w.lbSprites(), "sprite"), "S000");
    EXPECT_EQ(barState(w.lbVehParts(), "part"), "S000");
    EXPECT_EQ(barState(w.lbCargoSlots(), "slot"), "0000");

    const struct {
        const char* field;
        int count;
        const char* bar; // S selected (and on), 1 on, 0 off
    } cases[] = {
        {"cbxNrOfSprites", 3, "S110"},           {"cbxNrOfSprites", 1, "S000"},
        {"cbxNrOfSprites", 4, "S111"},           {"cbxNrOfDisplayedSprites", 2, "S100"},
        {"cbxNrOfCargoSlots", 2, "S100"},        {"cbxNrOfCargoSlots", 4, "S111"},
    };
    for (const auto& c : cases) {
        // A count of n turns on the first n items, with the first one selected. For example, three
        // sprites give "S110": item 1 selected, items 2 and 3 on, item 4 off.
        v.setCode(c.field, c.count);
        const QString field = c.field;
        const platform::ListBar* bar = field == "cbxNrOfSprites" ? w.lbSprites()
                                       : field == "cbxNrOfDisplayedSprites" ? w.lbVehParts()
                                                                            : w.lbCargoSlots();
        const QString prefix = field == "cbxNrOfSprites" ? "sprite" : field == "cbxNrOfDisplayedSprites" ? "part" : "slot";
        EXPECT_EQ(barState(bar, prefix), c.bar) << c.field << " = " << c.count;
    }
    EXPECT_FALSE(w.picCargoSlot(0)->isHidden());
    // The sprite bar still shows the four sprites set by an earlier case.
    EXPECT_EQ(barState(w.lbSprites(), "sprite"), "S111") << "the cargo count leaves the sprite bar alone";

    // Back to no cargo slot: every panel hidden, every item off.
    w.lbCargoSlots()->clickItem(3);
    // Item 3 was clicked just before, so dropping to zero must also clear a selection away from
    // the first item.
    v.setCode("cbxNrOfCargoSlots", 0);
    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE(w.picCargoSlot(k)->isHidden()) << k;
    for (int k = 1; k <= 4; ++k)
        EXPECT_FALSE(w.lbCargoSlots()->itemOn(QStringLiteral("slot%1").arg(k)));

    // The user's choice in the list reacts the same way, and re-choosing the item already
    // selected runs the reaction again (back to the first item of the bar).
    auto* sprites = qobject_cast<QComboBox*>(w.fieldControl("cbxNrOfSprites"));
    sprites->setCurrentIndex(1);
    // The list's index 1 stands for two sprites, so two items turn on.
    EXPECT_EQ(barState(w.lbSprites(), "sprite"), "S100");
    w.lbSprites()->clickItem(2);
    QCoreApplication::processEvents(); // a later event than the change above
    // Emitting activated with no change of index stands for re-choosing the same entry; it must
    // move the selection back from item 2 to item 1.
    emit sprites->activated(1);
    EXPECT_EQ(barState(w.lbSprites(), "sprite"), "S100");
    // With the first item selected again, only the first sprite panel is shown.
    EXPECT_FALSE(w.picSprite(0)->isHidden());
    EXPECT_TRUE(w.picSprite(1)->isHidden());
}

TEST(MainWindowFields, VehicleInfoTrimsBlanksButNotTabs)
{
    frmMain w(platform::ProgramFolder());
    auto& v = w.definition();
    const struct {
        const char* name;
        const char* description;
        const char* shown;
    } cases[] = {
        {"  AB    ", "  Big engine ", "AB (Big engine)"},
        {"\tAB", "desc\t ", "\tAB (desc\t)"},
        {"", "", " ()"},
        {"A  B", "x", "A  B (x)"},
    };
    // Spaces around name and description are trimmed but tabs stay; inner blanks stay too; two
    // empty fields still give " ()".
    for (const auto& c : cases) {
        v.setText("txtInternalName", c.name);
        v.setText("txtDescriptionUS", c.description);
        EXPECT_EQ(w.statusBar()->panelText("vehicleinfo"), c.shown) << c.name;
    }
    // Typed by the user, the same.
    auto* name = qobject_cast<QLineEdit*>(w.fieldControl("txtInternalName"));
    name->clear();
    QTest::keyClicks(name, " LOCO ");
    // The description is still "x" from the last case, and typing trims the name just as setting
    // it does.
    EXPECT_EQ(w.statusBar()->panelText("vehicleinfo"), "LOCO (x)");
}

TEST(MainWindowFields, ModelAndControlsFollowEachOther)
{
    frmMain w(platform::ProgramFolder());
    auto& v = w.definition();
    QSignalSpy changes(&v, &editor::VehicleDefinition::fieldChanged);

    // Text: from the model to the box, from the box (code or typing) to the model.
    auto* power = qobject_cast<QLineEdit*>(w.fieldControl("txtPower"));
    // The model takes a lower-case field name as well.
    v.setText("txtpower", "1340");
    EXPECT_EQ(power->text(), "1340");
    power->setText("abc");
    EXPECT_EQ(v.text("txtPower"), "abc");
    QTest::keyClicks(power, "d");
    EXPECT_EQ(v.text("txtPower"), "abcd");
    // The three changes are setText on the model, setText on the box and one typed character;
    // updating the box from the model raises no second notice.
    EXPECT_EQ(changes.size(), 3) << "one notice per change, none echoed back";

    // Option: selected by code, not by position; the list's own change reaches the model.
    changes.clear();
    auto* effect = qobject_cast<QComboBox*>(w.fieldControl("cbxVisualEffect"));
    v.setCode("cbxVisualEffect", 7);
    // Code 7 sits at position 3 of the list, so the item is chosen by its code.
    EXPECT_EQ(effect->currentIndex(), 3);
    EXPECT_EQ(effect->currentText(), "Steam plume");
    v.setCode("cbxVisualEffect", 99);
    // An unknown code leaves the list's selection where it was.
    EXPECT_EQ(effect->currentText(), "Steam plume");
    effect->setCurrentIndex(0);
    // Position 0 holds code 4.
    EXPECT_EQ(v.code("cbxVisualEffect"), 4);
    EXPECT_EQ(changes.size(), 2);
    // A user's choice changes the index and then reports the choice: still one notice.
    effect->setCurrentIndex(1);
    // The index change and the activated report for the same choice together raise one notice, so
    // the count goes only from 2 to 3.
    emit effect->activated(1);
    EXPECT_EQ(v.code("cbxVisualEffect"), 5);
    EXPECT_EQ(changes.size(), 3);
    auto* part = qobject_cast<QComboBox*>(w.fieldControl("cbxVehPosField4", 2));
    part->setCurrentIndex(5);
    // Each array index keeps its own code: setting index 2 to the item at position 5 (code 130)
    // leaves index 1 at 0.
    EXPECT_EQ(v.code("cbxVehPosField4", 2), 130);
    EXPECT_EQ(v.code("cbxVehPosField4", 1), 0);

    // The list of compatible vehicles, both ways.
    auto* compatible = qobject_cast<QListWidget*>(w.fieldControl("lstCompatible"));
    v.setCompatible({"ABC     ", "DEF     "});
    ASSERT_EQ(compatible->count(), 2);
    EXPECT_EQ(compatible->item(1)->text(), "DEF     ");
    // Adding or removing a row in the box updates the model's list.
    compatible->addItem("GHI     ");
    EXPECT_EQ(v.compatible(), QStringList({"ABC     ", "DEF     ", "GHI     "}));
    delete compatible->takeItem(0);
    EXPECT_EQ(v.compatible(), QStringList({"DEF     ", "GHI     "}));

    // The sprite folder is only shown; txtCompatible is a field of the window like the others.
    v.setSpriteFolder("/data/sprites/");
    EXPECT_EQ(qobject_cast<QLineEdit*>(w.fieldControl("txtSpriteFolder"))->text(), "/data/sprites/");
    qobject_cast<QLineEdit*>(w.fieldControl("txtCompatible"))->setText("xyz");
    EXPECT_EQ(v.text("txtCompatible"), "xyz");
    // NewVehicle empties both the txtCompatible box and the compatible list.
    w.NewVehicle();
    EXPECT_EQ(qobject_cast<QLineEdit*>(w.fieldControl("txtCompatible"))->text(), "");
    EXPECT_EQ(compatible->count(), 0);
}

// Each compatible vehicle an import adds reaches the list box as one new row before the setter
// returns; the box is not emptied and refilled per entry (that made a long list take minutes).
TEST(MainWindowFields, CompatibleListFollowsOneItemAtATime)
{
    // The counters outlive the window: closing it empties the box, which still reports to them.
    QList<int> rowsPerInsert;
    int resets = 0, removals = 0;
    QStringList shownAtEachChange;
    frmMain w(platform::ProgramFolder());
    auto& v = w.definition();
    auto* compatible = qobject_cast<QListWidget*>(w.fieldControl("lstCompatible"));
    v.setCompatible({"OLD1    ", "OLD2    "});

    // Signals are connected only after the two old entries are in, so the counts cover the import
    // alone.
    QAbstractItemModel* model = compatible->model();
    QObject::connect(model, &QAbstractItemModel::rowsInserted,
                     [&](const QModelIndex&, int first, int last) { rowsPerInsert << last - first + 1; });
    QObject::connect(model, &QAbstractItemModel::modelReset, [&] { ++resets; });
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, [&] { ++removals; });
    // Reads the last row at each list notice, which proves the new row is already in the box when
    // the change is raised.
    QObject::connect(&v, &editor::VehicleDefinition::fieldChanged, [&](const QString& name) {
        if (name == "lstCompatible")
            shownAtEachChange << compatible->item(compatible->count() - 1)->text();
    });

    QString body;
    QStringList added;
    // Builds forty compatible entries, V0 to V39, for the import to add.
    for (int i = 0; i < 40; ++i) {
        added << QStringLiteral("V%1").arg(i);
        body += QStringLiteral("<useobject desc=\"compatible[%1]\">%2</useobject>").arg(i).arg(added.last());
    }
    ASSERT_FALSE(objectxml::ApplyObjectXml(
        QStringLiteral("<object subclass=\"0x118280\" name=\"N\"><chunk>%1</chunk></object>").arg(body), v));

    // Forty inserts of one row each, with no reset or removal, means the box was never emptied and
    // refilled.
    EXPECT_EQ(rowsPerInsert, QList<int>(40, 1));
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(removals, 0);
    EXPECT_EQ(shownAtEachChange, added) << "the box shows each entry when its change is raised";
    // The two old entries stay at the front and the forty new ones follow: 2 + 40 = 42 rows.
    ASSERT_EQ(compatible->count(), 42);
    EXPECT_EQ(compatible->item(0)->text(), "OLD1    ");
    EXPECT_EQ(compatible->item(41)->text(), "V39");

    // Removing one entry removes its row; replacing the whole list fills the box once.
    rowsPerInsert.clear();
    // Removing index 1 drops OLD2, so V0 moves up to row 1.
    v.removeCompatibleAt(1);
    EXPECT_EQ(removals, 1);
    EXPECT_EQ(compatible->item(1)->text(), "V0");
    v.setCompatible({"A       ", "B       ", "C       "});
    // Replacing the whole list inserts all three rows in a single insertion.
    EXPECT_EQ(rowsPerInsert, QList<int>({3}));
    ASSERT_EQ(compatible->count(), 3);
    EXPECT_EQ(compatible->item(2)->text(), "C       ");
}

} // namespace
