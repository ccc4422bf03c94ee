#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/vehicle/vehicle_definition.h"
#include "app/objectxml/object_xml_import.h"
#include "app/objectxml/object_xml_writer.h"
#include "platform/codepage.h"
#include "support/scripted_prompts.h"

using editor::FieldKind;
using editor::kArraySize;
using editor::VehicleDefinition;

namespace {

// A vehicle whose every field differs from the new-vehicle reset, with every sprite set, vehicle
// part and cargo slot in use so that the writer derives each of them from its field. Names are
// already in the eight-character form that generation gives them.
void FillVariedVehicle(VehicleDefinition& v, const QString& spriteFolder)
{
    v.setText("txtInternalName", "A&B<C>\"D");
    v.setCode("cbxSubClass", 118281);
    const char* descriptions[] = {"txtDescriptionUS", "txtDescriptionUK", "txtDescriptionFR", "txtDescriptionDE",
                                  "txtDescriptionES", "txtDescriptionIT", "txtDescription9", "txtDescription11"};
    for (const char* d : descriptions)
        v.setText(d, QString::fromUtf8("%1 \u00e9t\u00e9 & <co> \u20ac").arg(QString::fromLatin1(d).mid(14)));
    const std::pair<const char*, const char*> texts[] = {
        {"txtReliability", "77"}, {"txtPower", "1500"}, {"txtSpeed", "125"}, {"txtRackSpeed", "abc"},
        {"txtWeight", "80"},      {"txtDesigned", "1965"}, {"txtObsolete", "2001"}, {"txtCostFactor", "140"},
        {"txtRunningCostFactor", "90"}, {"txtVisFxHeight", "12"},
    };
    for (const auto& [name, value] : texts)
        v.setText(name, value);
    const std::pair<const char*, int> codes[] = {
        {"cbxRunningCostIndex", 5}, {"cbxBit_0", 0}, {"cbxBit_1", 1}, {"cbxBit_3", 1}, {"cbxBit_5", 1},
        {"cbxBit_D", 1}, {"cbxRackRail", 1}, {"cbxAnyTrack", 1}, {"cbxCanCouple", 1}, {"cbxDualHead", 1},
        {"cbxRefittable", 1}, {"cbxAnnounce", 0}, {"cbxTrackType", 2}, {"cbxTrackMod3rdRail", 1},
        {"cbxTrackModCatenary", 0}, {"cbxTrackModRackRail", 1}, {"cbxNrOfSprites", 4}, {"cbxBogeySprites", 1},
        {"cbxNrOfDisplayedSprites", 4}, {"cbxVisFxType", 5}, {"cbxVisualEffect", 7}, {"cbxColorType", 4},
        {"cbxStartSoundEffect", 12}, {"cbxRunningSoundEffect", 9}, {"cbxNrOfCargoSlots", 4},
    };
    for (const auto& [name, code] : codes)
        v.setCode(name, code);
    const int cargoCodes[kArraySize] = {14, 12, 17, 3};
    const int partSprites[kArraySize] = {129, 2, 131, 0};
    for (int i = 0; i < kArraySize; ++i) {
        for (int f = 0; f < 8; ++f)
            v.setText(QStringLiteral("txtSpriteField%1").arg(f), i, QString::number(100 + 10 * i + f));
        v.setCode("cbxSpriteFlag1", i, i % 2);
        v.setCode("cbxSpriteFlagReversed", i, (i + 1) % 2);
        for (int f : {0, 1, 2, 3, 5})
            v.setText(QStringLiteral("txtVehPosField%1").arg(f), i, QString::number(200 + 10 * i + f));
        v.setCode("cbxVehPosField4", i, partSprites[i]);
        v.setCode("cbxCargoType", i, cargoCodes[i]);
        v.setText("txtCargoAmount", i, QString::number(30 + i));
    }
    v.setCompatible({"WAGON01 ", "X&Y     "});
    v.setSpriteFolder(spriteFolder);
}

// Every field the writer derives from that field alone (the compatible-vehicle entry box is not
// written).
QStringList WrittenFields(const VehicleDefinition& v)
{
    QStringList values;
    for (const editor::FieldRef& r : editor::FieldOrder()) {
        if (r.def->name == QLatin1String("txtCompatible"))
            continue;
        const QString value = r.def->kind == FieldKind::Option ? QString::number(v.code(r.def->name, r.index))
                                                                 : v.text(r.def->name, r.index);
        values << QStringLiteral("%1(%2)=%3").arg(r.def->name).arg(r.index).arg(value);
    }
    values << v.compatible();
    return values;
}

TEST(ObjectXmlImportRoundTrip, GeneratedDocumentGivesBackEveryWrittenField)
{
    QTemporaryDir dir;
    const QString spriteFolder = dir.path() + QStringLiteral("/sprites & co/");
    VehicleDefinition original;
    FillVariedVehicle(original, spriteFolder);
    const editor::SpriteList sprites{{spriteFolder, QStringLiteral("001.png"), 1, 64, 32},
                                     {spriteFolder, QStringLiteral("title.png"), -1, 65, 33}};

    // Through a saved file, as the Open command reads it back after a reset.
    const QString path = dir.filePath(QStringLiteral("vehicle.xml"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(platform::toAnsi(objectxml::GenerateXML(original, sprites)));
    file.close();

    VehicleDefinition imported;
    imported.reset();
    ScriptedPromptsScope prompts; // a failure message would fail the test
    objectxml::ImportXMLFile(path, imported, nullptr);
    EXPECT_EQ(WrittenFields(imported), WrittenFields(original));
    EXPECT_EQ(imported.spriteFolder(), spriteFolder);
}

TEST(ObjectXmlImportRoundTrip, SetsOutOfUseComeBackAsTheWritersZeros)
{
    VehicleDefinition original;
    FillVariedVehicle(original, QString());
    original.setCode("cbxNrOfSprites", 2);
    original.setCode("cbxNrOfDisplayedSprites", 1);
    original.setCode("cbxNrOfCargoSlots", 1);
    original.setCompatible({"SOLO    "});
    original.setCode("cbxTrackModRackRail", 0);

    VehicleDefinition imported;
    EXPECT_FALSE(objectxml::ApplyObjectXml(objectxml::GenerateXML(original, {}), imported));
    EXPECT_EQ(imported.code("cbxNrOfSprites"), 2);
    EXPECT_EQ(imported.text("txtSpriteField0", 1), "110");
    EXPECT_EQ(imported.text("txtSpriteField0", 2), "0");
    EXPECT_EQ(imported.text("txtSpriteField6", 3), "0");
    EXPECT_EQ(imported.code("cbxNrOfDisplayedSprites"), 1);
    EXPECT_EQ(imported.text("txtVehPosField0", 0), "200");
    EXPECT_EQ(imported.text("txtVehPosField0", 1), "0");
    EXPECT_EQ(imported.code("cbxNrOfCargoSlots"), 1);
    EXPECT_EQ(imported.code("cbxCargoType", 0), 14);
    EXPECT_EQ(imported.compatible(), QStringList{"SOLO    "});
    EXPECT_EQ(imported.code("cbxTrackMod3rdRail"), 1) << "a single requirement is written without index";
    EXPECT_EQ(imported.code("cbxTrackModRackRail"), 0);
}

} // namespace
