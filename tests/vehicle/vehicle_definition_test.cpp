/*
 * Tests the vehicle field catalogue and the VehicleDefinition model built on it. The catalogue
 * gives the fixed order of the 121 saved entries, each a FieldRef that pairs a FieldDef with an
 * index, or kNoIndex for a single field, plus each field's label and yellow mark.
 * VehicleDefinition finds fields by name without regard to case, takes text fields by text and
 * option fields by code, raises fieldChanged with the catalogue's spelling, and reset puts every
 * default back. Each test starts from a freshly built definition, so the values it reads before
 * any change are the defaults.
 */
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "app/vehicle/vehicle_definition.h"

using editor::FieldKind;
using editor::kNoIndex;
using editor::VehicleDefinition;

namespace {

// Renders an order entry the way the landmarks are written: a single field by its bare name, an
// array element as "name(index)", so cbxVehPosField4 at index 0 reads "cbxVehPosField4(0)".
QString entryName(const editor::FieldRef& r)
{
    return r.index == kNoIndex ? r.def->name : QStringLiteral("%1(%2)").arg(r.def->name).arg(r.index);
}

// Landmark positions pin the saved order, and the counts by kind must add up to the size: 77 texts
// + 43 options + 1 list = 121.
TEST(FieldOrder, Has121EntriesInTheSavedOrder)
{
    const auto& order = editor::FieldOrder();
    ASSERT_EQ(order.size(), 121);
    const std::pair<int, const char*> landmarks[] = {
        {0, "cbxRunningSoundEffect"}, {2, "cbxVehPosField4(0)"},   {7, "txtVehPosField0(0)"},
        {8, "cbxNrOfDisplayedSprites"}, {9, "txtVehPosField0(3)"}, {27, "cbxBogeySprites"},
        {29, "txtSpriteFolder"},      {30, "cbxSpriteFlagReversed(3)"}, {39, "cbxSpriteFlag1(3)"},
        {60, "cbxSpriteFlagReversed(0)"}, {62, "txtSpriteField7(0)"}, {69, "txtSpriteField0(0)"},
        {81, "lstCompatible"},        {82, "txtCompatible"},       {111, "cbxAnnounce"},
        {112, "cbxCargoType(2)"},     {118, "cbxNrOfCargoSlots"},  {120, "txtCargoAmount(0)"},
    };
    for (const auto& [at, name] : landmarks)
        EXPECT_EQ(entryName(order[at]), QString::fromLatin1(name)) << at;

    int text = 0, option = 0, list = 0;
    for (const auto& r : order)
        (r.def->kind == FieldKind::Text ? text : r.def->kind == FieldKind::Option ? option : list)++;
    EXPECT_EQ(text, 20 + 56 + 1); // single texts, text arrays, txtCompatible
    EXPECT_EQ(option, 27 + 16);
    EXPECT_EQ(list, 1);
}

// Checks a sample of labels and yellow marks, then counts the yellow marks over every catalogue
// definition (each counted once, not once per array element).
TEST(FieldCatalogue, LabelsAndYellowMarks)
{
    struct Expected {
        const char* name;
        const char* label;
        bool yellow;
    };
    const Expected spots[] = {
        {"txtInternalName", "Internal name:", false}, {"cbxSubClass", "Subclass:", true},
        {"txtDescription11", "CN:", false},           {"txtRackSpeed", "Rackspeed in mph:", false},
        {"cbxBit_0", "bit_0:", false},                {"cbxDualHead", "Dual Head:", true},
        {"cbxAnnounce", "Announce:", false},          {"cbxTrackMod3rdRail", "3rd Rail:", false},
        {"txtSpriteFolder", "Sprite folder:", false}, {"txtSpriteField6", "bogeypos:", false},
        {"txtSpriteField7", "spritenum:", true},      {"cbxSpriteFlag1", "bit_1:", false},
        {"cbxSpriteFlagReversed", "reversed:", true}, {"txtVehPosField3", "field_3:", true},
        {"cbxVehPosField4", "Sprite:", false},        {"txtVehPosField5", "Effect pos.:", false},
        {"txtCargoAmount", "Capacity:", false},       {"lstCompatible", "", false},
        {"txtCompatible", "", false},
    };
    for (const auto& [name, label, yellow] : spots) {
        const editor::FieldDef* def = editor::FindField(name);
        ASSERT_NE(def, nullptr) << name;
        EXPECT_EQ(def->label, QString::fromLatin1(label)) << name;
        EXPECT_EQ(def->yellow, yellow) << name;
    }

    int yellow = 0;
    for (const editor::FieldDef& def : editor::AllFields()) {
        yellow += def.yellow;
        // Only the list field and txtCompatible may have an empty label, as both do in the sample
        // table above.
        if (def.kind != FieldKind::List && def.name != "txtCompatible")
            EXPECT_FALSE(def.label.isEmpty()) << def.name.toStdString();
    }
    EXPECT_EQ(yellow, 1 + 9 + 8 + 4) << "subclass, flag bits, sprite-set and part fields";
}

// Lookup ignores case, so "txtRackspeed" reaches the field reported elsewhere as txtRackSpeed. An
// array field needs an index and a single field must not have one. Index 4 of a sprite field is
// refused, and a text setter cannot set an option field, nor can a code setter set a text field.
// Each refusal returns false.
TEST(VehicleDefinition, FindsFieldsWithoutRegardToCaseAndRejectsBadAddresses)
{
    VehicleDefinition v;
    EXPECT_TRUE(v.setText("txtRackspeed", "12"));
    EXPECT_EQ(v.text("TXTRACKSPEED"), "12");
    EXPECT_TRUE(v.setText("TXTSPRITEFIELD3", 2, "7"));
    EXPECT_EQ(v.text("txtSpriteField3", 2), "7");
    // An element that was not set keeps its default of "1".
    EXPECT_EQ(v.text("txtSpriteField3", 1), "1");

    EXPECT_FALSE(v.setText("txtNoSuchField", "1"));
    EXPECT_FALSE(v.setText("txtSpriteField3", "1")) << "array without index";
    EXPECT_FALSE(v.setText("txtSpriteField3", 4, "1"));
    EXPECT_FALSE(v.setText("txtPower", 0, "1")) << "single field with index";
    EXPECT_FALSE(v.setText("cbxClass", "0")) << "option field set as text";
    EXPECT_FALSE(v.setCode("txtPower", 0));
}

// setCode looks the code up among the field's items, and position gives that item's place in the
// list. An unknown code returns false and leaves the current code as it was, so cbxClass stays at
// 0 after code 5 is refused.
TEST(VehicleDefinition, OptionFieldsSelectByCodeAndIgnoreUnknownCodes)
{
    VehicleDefinition v;
    EXPECT_FALSE(v.setCode("cbxClass", 5));
    EXPECT_EQ(v.code("cbxClass"), 0);
    EXPECT_TRUE(v.setCode("cbxAnnounce", 0));
    // Codes and positions differ: code 0 of cbxAnnounce sits at position 1, and code 7 of
    // cbxVisualEffect at position 3.
    EXPECT_EQ(v.position("cbxAnnounce"), 1) << "code 0 is \"Yes\", the second item";
    EXPECT_TRUE(v.setCode("cbxVisualEffect", 7));
    EXPECT_EQ(v.position("cbxVisualEffect"), 3);
    EXPECT_TRUE(v.setCode("cbxVehPosField4", 2, 130));
    EXPECT_EQ(editor::PartSpriteCodes().items[v.position("cbxVehPosField4", 2)].text, "Sprite 3 reversed");
    // Codes 8, 11 and 12 have no item for the running sound, and the default code 0 survives each
    // attempt.
    for (int missing : {8, 11, 12}) {
        EXPECT_FALSE(v.setCode("cbxRunningSoundEffect", missing));
        EXPECT_EQ(v.code("cbxRunningSoundEffect"), 0);
    }
    EXPECT_TRUE(v.setCode("cbxCargoType", 3, 17));
    EXPECT_EQ(v.position("cbxCargoType", 3), 17);
}

// A text setter that stores the text the field already has raises nothing; "0" is already the
// power field's text. A code setter raises the signal even when it reselects the current code, and
// cbxNrOfSprites already has code 1.
TEST(VehicleDefinition, TextChangesNotifyOnlyWhenTheTextChanges)
{
    VehicleDefinition v;
    QSignalSpy spy(&v, &VehicleDefinition::fieldChanged);
    v.setText("txtpower", "0");
    EXPECT_EQ(spy.count(), 0);
    v.setText("txtpower", "12a");
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy[0][0].toString(), "txtPower") << "reported with the field's own spelling";
    v.setCode("cbxNrOfSprites", 1);
    EXPECT_EQ(spy.count(), 2) << "selecting the selected item still reacts";
}

// Changes one value of each kind, then checks that reset brings back every default text and code,
// clears txtCompatible and empties the compatible list.
TEST(VehicleDefinition, ResetRestoresEveryDefaultAndEmptiesTheLists)
{
    VehicleDefinition v;
    v.setCode("cbxTrackType", 1);
    v.setText("txtWeight", "80");
    v.setSpriteFolder("/tmp/sprites/");
    v.setText("txtSpriteField6", 2, "44");
    v.setText("txtCompatible", "X");
    v.addCompatible("OTHER   ");
    v.reset();

    EXPECT_EQ(v.code("cbxTrackType"), 0);
    EXPECT_EQ(v.position("cbxTrackType"), 1);
    EXPECT_EQ(v.text("txtWeight"), "0");
    EXPECT_EQ(v.spriteFolder(), "");
    EXPECT_EQ(v.text("txtSpriteField6", 2), "0");
    EXPECT_TRUE(v.compatible().isEmpty());
    EXPECT_EQ(v.text("txtCompatible"), "");
    EXPECT_EQ(v.text("txtInternalName"), "NEW     ");
    EXPECT_EQ(v.text("txtDescription11"), "New vehicle");
    EXPECT_EQ(v.text("txtObsolete"), "65535");
    EXPECT_EQ(v.text("txtDesigned"), "1900");
    EXPECT_EQ(v.text("txtSpriteField0", 3), "64");
    EXPECT_EQ(v.text("txtSpriteField1", 0), "32");
    EXPECT_EQ(v.text("txtVehPosField2", 1), "255");
    EXPECT_EQ(v.text("txtCargoAmount", 0), "0");
    const std::pair<const char*, int> codes[] = {
        {"cbxClass", 0}, {"cbxSubClass", 118280}, {"cbxBit_0", 1}, {"cbxBit_1", 0}, {"cbxAnnounce", 1},
        {"cbxVisFxType", 0}, {"cbxVisualEffect", 0}, {"cbxColorType", 3}, {"cbxStartSoundEffect", 0},
        {"cbxRunningSoundEffect", 0}, {"cbxNrOfSprites", 1}, {"cbxNrOfDisplayedSprites", 1},
        {"cbxNrOfCargoSlots", 0}, {"cbxBogeySprites", 0},
    };
    for (const auto& [name, code] : codes)
        EXPECT_EQ(v.code(name), code) << name;
    // The running sound's default code 0 is item 11, and cargo type 2's default is item 9.
    EXPECT_EQ(v.position("cbxRunningSoundEffect"), 11);
    EXPECT_EQ(v.position("cbxCargoType", 2), 9);
}

// The handler is connected after the first setText, so only the signals from reset are recorded.
// Every option field reacts, starting with cbxClass, before any text. Only texts that differ from
// their default react, so txtInternalName, set to "OLD", appears once and txtWeight not at all.
TEST(VehicleDefinition, ResetRaisesTheReactionsInTheWindowsOrder)
{
    VehicleDefinition v;
    v.setText("txtInternalName", "OLD");
    QStringList seen;
    QObject::connect(&v, &VehicleDefinition::fieldChanged, [&](const QString& name, int) { seen << name; });
    v.reset();
    // Options first (all of them react), the count fields among them; then the changed texts.
    EXPECT_EQ(seen.first(), "cbxClass");
    EXPECT_LT(seen.indexOf("cbxNrOfSprites"), seen.indexOf("cbxNrOfDisplayedSprites"));
    EXPECT_LT(seen.indexOf("cbxNrOfCargoSlots"), seen.indexOf("txtInternalName"));
    EXPECT_EQ(seen.count("txtInternalName"), 1);
    EXPECT_EQ(seen.count("txtWeight"), 0) << "an unchanged text raises nothing";
}

} // namespace
