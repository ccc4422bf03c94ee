/*
 * Checks the tables that link editor code-table entries to eight-character object names, sound
 * parameter lists and cargo id lists, and the reverse lookups from names and ids back to codes.
 * The tests walk every item of each editor code table, so a code offered in the editor without a
 * matching row fails here. Other tests pin specific rows and derived counts, require reverse
 * lookups to ignore padding and case, and require cargo id sets to match a row whatever their
 * order.
 */
#include <gtest/gtest.h>

#include "app/vehicle/code_tables.h"
#include "app/objectxml/object_xml_mapping.h"

using namespace objectxml;

namespace {

// Joins each pair's index with commas in list order, so a whole parameter list can be compared
// with one string; an empty list gives an empty string.
QString indexes(const QList<SoundParameter>& pairs)
{
    QStringList out;
    for (const SoundParameter& p : pairs)
        out << QString::number(p.index);
    return out.join(',');
}

} // namespace

TEST(ObjectXmlMapping, EveryOfferedCodeHasItsRowsExceptTheTwoNones)
{
    for (const editor::CodeItem& item : editor::RunningSoundCodes().items) {
        EXPECT_TRUE(RunningSoundObjectName(item.code)) << qPrintable(item.text);
        EXPECT_TRUE(RunningSoundParameters(item.code)) << qPrintable(item.text);
    }
    // For start sounds and visual effects, code 0 is the only entry expected to have no object
    // name, and every non-zero code must have one.
    for (const editor::CodeItem& item : editor::StartSoundCodes().items)
        EXPECT_EQ(StartSoundObjectName(item.code).has_value(), item.code != 0) << qPrintable(item.text);
    for (const editor::CodeItem& item : editor::VisualEffectCodes().items)
        EXPECT_EQ(VisualEffectObjectName(item.code).has_value(), item.code != 0) << qPrintable(item.text);
    for (const editor::CodeItem& item : editor::TrackTypeCodes().items)
        EXPECT_TRUE(TrackTypeObjectName(item.code)) << qPrintable(item.text);
    for (const editor::CodeItem& item : editor::CargoTypeCodes().items)
        EXPECT_TRUE(CargoTypeIds(item.code)) << qPrintable(item.text);
}

TEST(ObjectXmlMapping, ObjectNamesAreEightCharactersAndRoundTrip)
{
    // forward maps a code to an optional name; codes without a name are skipped. Each name must be
    // exactly eight characters and must map back to the same code through reverse, so both
    // directions of a table stay in step.
    auto check = [](auto forward, auto reverse, const editor::CodeTable& table) {
        for (const editor::CodeItem& item : table.items) {
            const std::optional<QString> name = forward(item.code);
            if (!name)
                continue;
            EXPECT_EQ(name->size(), 8) << qPrintable(*name);
            EXPECT_EQ(reverse(*name), item.code) << qPrintable(*name);
        }
    };
    check(TrackTypeObjectName, TrackTypeCode, editor::TrackTypeCodes());
    check(VisualEffectObjectName, VisualEffectCode, editor::VisualEffectCodes());
    check(RunningSoundObjectName, RunningSoundCode, editor::RunningSoundCodes());
    check(StartSoundObjectName, StartSoundCode, editor::StartSoundCodes());
    // Track mods are keyed by a field name instead of a code, so their round trip goes from object
    // name back to field.
    for (const TrackMod& mod : TrackModObjectNames()) {
        EXPECT_EQ(mod.objectName.size(), 8);
        EXPECT_EQ(TrackModField(mod.objectName), mod.field);
    }
}

TEST(ObjectXmlMapping, KnownRows)
{
    // Names shorter than eight characters are padded with trailing spaces: "EXH1" gets four.
    EXPECT_EQ(VisualEffectObjectName(4), QStringLiteral("EXH1    "));
    EXPECT_EQ(RunningSoundObjectName(9), QStringLiteral("SNDD9   "));
    EXPECT_EQ(RunningSoundObjectName(0), QStringLiteral("SNDTR1  "));
    EXPECT_EQ(StartSoundObjectName(4), QStringLiteral("SNDW1   "));
    EXPECT_EQ(StartSoundObjectName(11), QStringLiteral("SNDW8   "));
    EXPECT_EQ(StartSoundObjectName(12), QStringLiteral("QKS_MGLV"));
    EXPECT_EQ(TrackModObjectName(QStringLiteral("cbxtrackmodcatenary")), QStringLiteral("TREXCAT1"));
    // Running sound code 8 has no row, and start sound 0 has no name.
    EXPECT_FALSE(RunningSoundObjectName(8));
    EXPECT_FALSE(StartSoundObjectName(0));

    // Indexes come back in ascending order with gaps; code 9 has 22 pairs and skips 7, 11, 15 and
    // 23. Code 0 has seven pairs, starting at index 3 with value 4.
    EXPECT_EQ(indexes(*RunningSoundParameters(9)),
              QStringLiteral("1,2,3,4,5,6,8,9,10,12,13,14,16,17,18,19,20,21,22,24,25,26"));
    EXPECT_EQ(indexes(*RunningSoundParameters(0)), QStringLiteral("3,5,6,7,8,9,10"));
    EXPECT_EQ(RunningSoundParameters(0)->first().value, 4);
    // Each row is {running sound code, expected number of parameter pairs}; the streamed code
    // names the failing row.
    const int sizes[][2] = {{0, 7},   {1, 15},  {2, 13},  {3, 14},  {4, 15},  {5, 14},
                            {6, 14},  {7, 14},  {9, 22},  {10, 14}, {13, 14}, {14, 16}};
    for (const auto& s : sizes)
        EXPECT_EQ(RunningSoundParameters(s[0])->size(), s[1]) << s[0];

    // Cargo code 14 expands to three ids whose values step by 512 from 0.
    const QList<CargoTypeId> timber = *CargoTypeIds(14);
    ASSERT_EQ(timber.size(), 3);
    EXPECT_EQ(timber[0].id, 5);
    EXPECT_EQ(timber[0].value, 0);
    EXPECT_EQ(timber[1].id, 6);
    EXPECT_EQ(timber[1].value, 512);
    EXPECT_EQ(timber[2].id, 7);
    EXPECT_EQ(timber[2].value, 1024);
}

TEST(ObjectXmlMapping, DerivedValues)
{
    // StartSndType follows the running sound code (0 gives 1, 9 gives 3, 13 gives 2), NumSnd is 0
    // without a start sound and 1 with one, and NumMods counts its set arguments: 1, 0, 1 gives 2.
    EXPECT_EQ(StartSndType(0), 1);
    EXPECT_EQ(StartSndType(9), 3);
    EXPECT_EQ(StartSndType(13), 2);
    EXPECT_EQ(NumSnd(0), 0);
    EXPECT_EQ(NumSnd(12), 1);
    EXPECT_EQ(NumMods(1, 0, 1), 2);
}

TEST(ObjectXmlMapping, ReverseLookupsIgnorePaddingAndCase)
{
    // Surrounding spaces and letter case are ignored, so "SPARK1", "spark1  " and "  Spark1" all
    // give 5; unknown and empty names give no code.
    EXPECT_EQ(VisualEffectCode(QStringLiteral("SPARK1")), 5);
    EXPECT_EQ(VisualEffectCode(QStringLiteral("spark1  ")), 5);
    EXPECT_EQ(VisualEffectCode(QStringLiteral("  Spark1")), 5);
    EXPECT_EQ(TrackModField(QStringLiteral("trex3rl")), QStringLiteral("cbxTrackMod3rdRail"));
    EXPECT_FALSE(TrackTypeCode(QStringLiteral("TRACKXX")));
    EXPECT_FALSE(StartSoundCode(QString()));
}

TEST(ObjectXmlMapping, CargoIdsFindTheirRowInAnyOrder)
{
    // A row matches only when it holds exactly the given ids, in any order: {7, 5, 6} gives 14,
    // and {3, 2} and {2, 3} both give 12. A duplicated id, an empty list or an unknown id gives no
    // code.
    EXPECT_EQ(CargoTypeCode({7, 5, 6}), 14);
    EXPECT_EQ(CargoTypeCode({3, 2}), 12);
    EXPECT_EQ(CargoTypeCode({2, 3}), 12);
    EXPECT_EQ(CargoTypeCode({12}), 0);
    EXPECT_EQ(CargoTypeCode({52, 12}), 17);
    EXPECT_FALSE(CargoTypeCode({2, 2}));
    EXPECT_FALSE(CargoTypeCode({}));
    EXPECT_FALSE(CargoTypeCode({99}));
}
