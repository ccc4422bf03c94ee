#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/vehicle/vehicle_definition.h"
#include "app/objectxml/object_xml_import.h"
#include "app/objectxml/object_xml_reader.h"
#include "platform/program_info.h"
#include "support/scripted_prompts.h"

using editor::VehicleDefinition;
using objectxml::ApplyObjectXml;
using objectxml::ImportXML;
using objectxml::ImportXMLFile;

namespace {

// A document in the writer's frame around `body` (the chunk's children).
QString Doc(const QString& body, const QString& object = QStringLiteral(R"(subclass="0x118280" name="NEW     ")"))
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<object class=\"0x97\" %1>"
                          "<chunk compression=\"1\">\r\n%2</chunk></object>\r\n")
        .arg(object, body);
}

QString SpriteSet(int i, bool inUse, const QString& numdir, int symmetry = 0)
{
    if (!inUse)
        return QStringLiteral(
                   "\t<structure name=\"sprites[%1]\" size=\"30\">\r\n\t\t<variable name=\"numdir\" size=\"1\">0"
                   "</variable>\r\n\t\t<variable name=\"vehtype\" size=\"1\">0</variable>\r\n\t\t<variable "
                   "name=\"numunits\" size=\"1\">0</variable>\r\n\t\t<variable name=\"bogeypos\" size=\"1\">0"
                   "</variable>\r\n\t\t<bitmask name=\"flags\" size=\"1\">\r\n\t\t\t<bit name=\"hassprites\">0</bit>"
                   "\r\n\t\t\t<bit name=\"reversed\">0</bit>\r\n\t\t</bitmask>\r\n\t\t<variable name=\"spritenum\" "
                   "size=\"1\">0</variable>\r\n\t</structure>\r\n")
            .arg(i);
    return QStringLiteral(
               "\t<structure name=\"sprites[%1]\" size=\"30\">\r\n\t\t<variable name=\"numdir\" size=\"1\">%2"
               "</variable>\r\n\t\t<unknown name=\"field_1\" size=\"1\">1%1</unknown>\r\n\t\t<unknown "
               "name=\"field_2\" size=\"1\">2%1</unknown>\r\n\t\t<variable name=\"vehtype\" size=\"1\">3%1"
               "</variable>\r\n\t\t<variable name=\"numunits\" size=\"1\">4%1</variable>\r\n\t\t<unknown "
               "name=\"field_5\" size=\"1\">5%1</unknown>\r\n\t\t<variable name=\"bogeypos\" size=\"1\">6%1"
               "</variable>\r\n\t\t<bitmask name=\"flags\" size=\"1\">\r\n\t\t\t<bit name=\"hassprites\">1</bit>"
               "\r\n\t\t\t<bit name=\"bit_1\">%3</bit>\r\n\t\t\t<bit name=\"bit_3\">1</bit>\r\n\t\t\t<bit "
               "name=\"reversed\">1</bit>\r\n\t\t</bitmask>\r\n\t\t<variable name=\"spritenum\" size=\"1\">7%1"
               "</variable>\r\n\t</structure>\r\n")
        .arg(i)
        .arg(numdir)
        .arg(symmetry);
}

QString Element(const QString& name, const QString& attributes, const QString& text)
{
    return QStringLiteral("\t<%1 %2>%3</%1>\r\n").arg(name, attributes, text);
}

QString UseObject(const QString& desc, const QString& object)
{
    return Element(QStringLiteral("useobject"), QStringLiteral("desc=\"%1\" class=\"1\"").arg(desc), object);
}

QString Cargo(const QString& num, const QString& capacity, const QStringList& ids)
{
    QString body = QStringLiteral("\t<cargo num=\"%1\" capacity=\"%2\">\r\n").arg(num, capacity);
    for (const QString& id : ids)
        body += QStringLiteral("\t\t<cargotype id=\"%1\">0</cargotype>\r\n").arg(id);
    return body + QStringLiteral("\t</cargo>\r\n");
}

// Every field's value, to see that an import changed nothing.
QStringList Snapshot(const VehicleDefinition& v)
{
    QStringList values;
    for (const editor::FieldRef& r : editor::FieldOrder())
        values << (r.def->kind == editor::FieldKind::Option ? QString::number(v.code(r.def->name, r.index))
                                                              : v.text(r.def->name, r.index));
    values << v.compatible();
    return values;
}

TEST(ObjectXmlImport, SpriteSetsInUseAreCountedAndUnusedSetsGiveTheWritersZeros)
{
    VehicleDefinition v;
    EXPECT_FALSE(ApplyObjectXml(Doc(SpriteSet(0, true, "64") + SpriteSet(1, true, "32", 1) + SpriteSet(2, false, "") +
                                    SpriteSet(3, false, "")),
                                v));
    EXPECT_EQ(v.code("cbxNrOfSprites"), 2);
    for (int i : {0, 1}) {
        EXPECT_EQ(v.text("txtSpriteField0", i), i == 0 ? "64" : "32");
        for (int f = 1; f <= 7; ++f)
            EXPECT_EQ(v.text(QStringLiteral("txtSpriteField%1").arg(f), i), QStringLiteral("%1%2").arg(f).arg(i));
        EXPECT_EQ(v.code("cbxSpriteFlag1", i), i);
        EXPECT_EQ(v.code("cbxSpriteFlagReversed", i), 1);
    }
    for (int i : {2, 3}) {
        for (int f : {0, 3, 4, 6, 7})
            EXPECT_EQ(v.text(QStringLiteral("txtSpriteField%1").arg(f), i), "0") << f;
        EXPECT_EQ(v.text("txtSpriteField1", i), "32") << "not written for unused sets, so kept";
    }
}

TEST(ObjectXmlImport, ObjectLineGivesSubclassAndNameAsWritten)
{
    VehicleDefinition v;
    EXPECT_FALSE(ApplyObjectXml(Doc(QString(), QStringLiteral(R"(subclass="0x118281" name="WAGON01 ")")), v));
    EXPECT_EQ(v.code("cbxSubClass"), 118281);
    EXPECT_EQ(v.text("txtInternalName"), "WAGON01 ");
}

TEST(ObjectXmlImport, ReadsOnlyTopLevelElements)
{
    VehicleDefinition v;
    const QString nested = QStringLiteral("\t<structure name=\"other[0]\" size=\"1\">\r\n") +
                           Element("variable", R"(name="power" size="2")", "999") +
                           Element("description", R"(num="0" language="0")", "nested") +
                           Element("useobject", R"(desc="compatible" class="23")", "NESTED  ") +
                           QStringLiteral("\t</structure>\r\n");
    EXPECT_FALSE(ApplyObjectXml(Doc(nested + Element("variable", R"(name="speed" size="2")", "120") +
                                    Element("variable", R"(name="nosuchvar" size="2")", "1")),
                                v));
    EXPECT_EQ(v.text("txtPower"), "0");
    EXPECT_EQ(v.text("txtDescriptionUS"), "New vehicle");
    EXPECT_TRUE(v.compatible().isEmpty());
    EXPECT_EQ(v.text("txtSpeed"), "120");

    // The parent's local name decides, whatever its prefix.
    VehicleDefinition w;
    EXPECT_FALSE(ApplyObjectXml(QStringLiteral("<o:object xmlns:o=\"urn:x\" subclass=\"0x118280\" name=\"A\"><o:chunk>"
                                               "<variable name=\"power\">77</variable></o:chunk></o:object>"),
                                w));
    EXPECT_EQ(w.text("txtPower"), "77");
}

TEST(ObjectXmlImport, VariablesUnknownsFlagsAndDescriptions)
{
    VehicleDefinition v;
    const QString body =
        Element("variable", R"(name="class" size="1")", "0") + Element("unknown", R"(name="field_4" size="1")", "3") +
        Element("variable", R"(name="costfact" size="2")", "abc") +
        Element("variable", R"(name="runcostind" size="1")", "5") +
        Element("variable", R"(name="colourtype" size="1")", "4") +
        Element("unknown", R"(name="field_B4[0]" size="1")", "1") +
        Element("unknown", R"(name="field_B4[1]" size="1")", "7") +
        QStringLiteral("\t<structure name=\"field_24[2]\" size=\"6\">\r\n") +
        Element("variable", R"(name="length" size="1")", "8") + Element("unknown", R"(name="field_1" size="1")", "11") +
        Element("unknown", R"(name="field_3" size="1")", "13") +
        Element("variable", R"(name="spriteind" size="1")", "129") + QStringLiteral("\t</structure>\r\n") +
        QStringLiteral("\t<bitmask name=\"flags\" size=\"2\">\r\n\t\t<bit name=\"bit_0\">0</bit>\r\n\t\t<bit "
                       "name=\"noannounce\">0</bit>\r\n\t\t<bit name=\"bit_D\">1</bit>\r\n\t\t<bit "
                       "name=\"rackrail\">1</bit>\r\n\t</bitmask>\r\n") +
        Element("variable", R"(name="visfxtype" size="1")", "6") +
        Element("description", R"(num="0" language="1")", "Class 47 &amp; friends") +
        Element("description", R"(num="0" language="11")", QString::fromUtf8("Lok \u00e9")) +
        Element("description", R"(num="0" language="7")", "ignored");
    EXPECT_FALSE(ApplyObjectXml(Doc(body), v));
    EXPECT_EQ(v.code("cbxNrOfDisplayedSprites"), 3);
    EXPECT_EQ(v.text("txtCostFactor"), "abc") << "text fields take any text";
    EXPECT_EQ(v.code("cbxRunningCostIndex"), 5);
    EXPECT_EQ(v.code("cbxColorType"), 4);
    EXPECT_EQ(v.code("cbxBogeySprites"), 1);
    EXPECT_EQ(v.text("txtVehPosField0", 2), "8");
    EXPECT_EQ(v.text("txtVehPosField1", 2), "11");
    EXPECT_EQ(v.text("txtVehPosField2", 2), "255");
    EXPECT_EQ(v.text("txtVehPosField3", 2), "13");
    EXPECT_EQ(v.code("cbxVehPosField4", 2), 129);
    EXPECT_EQ(v.code("cbxBit_0"), 0);
    EXPECT_EQ(v.code("cbxAnnounce"), 0);
    EXPECT_EQ(v.code("cbxBit_D"), 1);
    EXPECT_EQ(v.code("cbxRackRail"), 1);
    EXPECT_EQ(v.code("cbxVisFxType"), 6);
    EXPECT_EQ(v.text("txtDescriptionUK"), "Class 47 & friends");
    EXPECT_EQ(v.text("txtDescription11"), QString::fromUtf8("Lok \u00e9"));
    EXPECT_EQ(v.text("txtDescriptionUS"), "New vehicle");
}

TEST(ObjectXmlImport, UseObjectsMapBackThroughTheObjectNameTables)
{
    VehicleDefinition v;
    v.setCode("cbxTrackModRackRail", 1);
    v.setCode("cbxTrackType", 2);
    const QString body = UseObject("visualeffect", "spark1") + UseObject("trackmod[1]", "TREXCAT1") +
                         UseObject("tracktype", "TRACKXY ") + UseObject("startsnd", "SNDD9   ") +
                         UseObject("soundeffect", "  sndw1 ") + UseObject("compatible[0]", " abc") +
                         UseObject("compatible[1]", "LONGNAME12") + UseObject("somethingelse", "TRACKST ");
    EXPECT_FALSE(ApplyObjectXml(Doc(body), v));
    EXPECT_EQ(v.code("cbxVisualEffect"), 5);
    EXPECT_EQ(v.code("cbxTrackModCatenary"), 1);
    EXPECT_EQ(v.code("cbxTrackMod3rdRail"), 0);
    EXPECT_EQ(v.code("cbxTrackModRackRail"), 1) << "requirements not named keep their value";
    EXPECT_EQ(v.code("cbxTrackType"), 2) << "a name in no row changes nothing";
    EXPECT_EQ(v.code("cbxRunningSoundEffect"), 9) << "startsnd carries the running sound";
    EXPECT_EQ(v.code("cbxStartSoundEffect"), 4);
    EXPECT_EQ(v.compatible(), (QStringList{" abc", "LONGNAME12"}));
}

TEST(ObjectXmlImport, CargoIdsSelectTheRowWithExactlyThoseIds)
{
    const struct {
        QStringList ids;
        int code; // 9 (Timber, the default) when nothing matches
    } cases[] = {
        {{"7", "5", "6"}, 14}, {{"5", "6", "7"}, 14}, {{"2", "3"}, 12},  {{"3", "2"}, 12},  {{"12"}, 0},
        {{"12", "52"}, 17},    {{"2", "2"}, 9},       {{"2", "3", "4"}, 9}, {{"07"}, 9},    {{"2 ", "3"}, 9},
        {{" 2", "3"}, 12},     {{"abc"}, 9},          {{}, 9},           {{"99"}, 9},
    };
    for (const auto& c : cases) {
        VehicleDefinition v;
        v.setCode("cbxCargoType", 1, 9);
        EXPECT_FALSE(ApplyObjectXml(Doc(Cargo("1", "10", c.ids)), v));
        EXPECT_EQ(v.code("cbxCargoType", 1), c.code) << c.ids.join(u'|').toStdString();
    }
}

TEST(ObjectXmlImport, CargoSlotsAndCapacities)
{
    VehicleDefinition v;
    EXPECT_FALSE(ApplyObjectXml(Doc(Cargo("0", "12.5", {"12"}) + Cargo("1", " 40 ", {"2"})), v));
    EXPECT_EQ(v.code("cbxNrOfCargoSlots"), 2);
    EXPECT_EQ(v.text("txtCargoAmount", 0), "12") << "halves go to the even neighbour";
    EXPECT_EQ(v.text("txtCargoAmount", 1), "40");
    EXPECT_EQ(v.code("cbxCargoType", 0), 0);
    EXPECT_EQ(v.code("cbxCargoType", 1), 3);

    VehicleDefinition alone;
    EXPECT_FALSE(ApplyObjectXml(Doc(Cargo("2", "13.5", {"13"})), alone));
    EXPECT_EQ(alone.code("cbxNrOfCargoSlots"), 3);
    EXPECT_EQ(alone.text("txtCargoAmount", 2), "14");
    EXPECT_EQ(alone.code("cbxCargoType", 2), 1);
    for (int i : {0, 1, 3}) {
        EXPECT_EQ(alone.text("txtCargoAmount", i), "0");
        EXPECT_EQ(alone.code("cbxCargoType", i), 0);
    }
}

TEST(ObjectXmlImport, SpriteFolderComesFromTheFirstPngFile)
{
    const QChar sep = QDir::separator();
    const QString doubled = QString(sep) + sep;
    const QString sprite = QStringLiteral("\t<sprite id=\"1\" xofs=\"0\" yofs=\"0\">\r\n\t\t<pngfile>%1</pngfile>\r\n"
                                          "\t</sprite>\r\n");
    const struct {
        QString pngfile;
        QString folder;
    } cases[] = {
        {doubled + "home" + doubled + "sprites" + doubled + "001.png", QString(sep) + "home" + sep + "sprites" + sep},
        {QStringLiteral("001.png"), QString()},
        {QStringLiteral("a") + doubled + doubled + "b.png", QStringLiteral("a") + sep + sep},
        // The writer doubles backslashes, which a folder name may hold here.
        {QStringLiteral("/x/a\\\\b/1.png"), QStringLiteral("/x/a\\b/")},
    };
    for (const auto& c : cases) {
        VehicleDefinition v;
        v.setSpriteFolder(QStringLiteral("/before/"));
        EXPECT_FALSE(ApplyObjectXml(Doc(sprite.arg(c.pngfile) + sprite.arg(QStringLiteral("/x//y.png"))), v));
        EXPECT_EQ(v.spriteFolder(), c.folder) << c.pngfile.toStdString();
    }

    VehicleDefinition none;
    none.setSpriteFolder(QStringLiteral("/before/"));
    EXPECT_FALSE(ApplyObjectXml(Doc(Cargo("0", "5", {"3"})), none));
    EXPECT_EQ(none.spriteFolder(), "/before/");
    EXPECT_EQ(none.code("cbxNrOfCargoSlots"), 1) << "the import goes on with the cargo";
}

TEST(ObjectXmlImport, FirstFailureEndsTheImportWithTheXmlErrorMessageAndKeepsEarlierFields)
{
    ScriptedPromptsScope prompts;
    prompts->messageAnswers = {platform::vbOK};
    VehicleDefinition v;
    ImportXML(Doc(Element("variable", R"(name="power" size="2")", "500") + SpriteSet(0, true, "16") +
                      SpriteSet(4, true, "16") + Element("description", R"(num="0" language="0")", "after")),
              v, nullptr);
    ASSERT_EQ(prompts->asked.size(), 1);
    EXPECT_EQ(prompts->asked[0].text, "XML Error: 9 (Subscript out of range)");
    EXPECT_EQ(prompts->asked[0].style, platform::vbOKOnly);
    EXPECT_EQ(prompts->asked[0].title, platform::ProgramDescription());
    EXPECT_EQ(v.text("txtPower"), "500");
    EXPECT_EQ(v.text("txtSpriteField0", 0), "16");
    EXPECT_EQ(v.code("cbxNrOfSprites"), 1);
    EXPECT_EQ(v.text("txtDescriptionUS"), "New vehicle") << "later passes do not run";
}

TEST(ObjectXmlImport, FailureKinds)
{
    const QString longFolder = QStringLiteral("/") + QString(300, u'd') + QStringLiteral("//x.png");
    const struct {
        QString body;
        int number;
    } cases[] = {
        {Element("variable", R"(size="1")", "1"), 94},
        {Element("description", R"(num="0")", "x"), 94},
        {Cargo("0", "5", {}).replace(QStringLiteral(" capacity=\"5\""), QString()), 94},
        {Element("structure", R"(name="sprites]")", ""), 5},
        {Element("useobject", R"(desc="trackmod[x]")", "TREXCAT1"), 13},
        {Element("variable", R"(name="class")", "one"), 13},
        {Element("variable", R"(name="class")", "99999999999"), 6},
        {Cargo("2147483647", "5", {}), 6},
        {Cargo("5", "5", {}), 9},
        {Element("structure", R"(name="sprites")", Element("variable", R"(name="numdir")", "1")), 9},
        {Element("pngfile", "", longFolder), 5},
    };
    for (const auto& c : cases) {
        VehicleDefinition v;
        const std::optional<objectxml::ImportError> error = ApplyObjectXml(Doc(c.body), v);
        ASSERT_TRUE(error) << c.body.toStdString();
        EXPECT_EQ(error->number, c.number) << c.body.toStdString();
    }
    VehicleDefinition v;
    ApplyObjectXml(Doc(Element("pngfile", "", longFolder)), v);
    EXPECT_EQ(v.spriteFolder().size(), 302) << "the folder is kept though it cannot be shown compacted";
}

// Entities are refused rather than expanded; bench/hostile_editor_files.cpp times the expansion bomb.
TEST(ObjectXmlImport, EmptyMalformedAndEntityDeclaringDocumentsImportNothingSilently)
{
    // Nested entities that would expand to a billion characters, and an entity naming a local file.
    QString bomb = QStringLiteral("<!ENTITY e0 \"xxxxxxxxxx\">");
    for (int i = 1; i < 10; ++i)
        bomb += QStringLiteral("<!ENTITY e%1 \"%2\">").arg(i).arg(QStringLiteral("&e%1;").arg(i - 1).repeated(10));
    const QString laughs = QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE object [%1]><object subclass=\"0x118281\" "
                                          "name=\"X\"><chunk><variable name=\"power\">&e9;</variable></chunk></object>")
                               .arg(bomb);
    const QString small = QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE object [<!ENTITY p \"12\">]><object "
                                         "subclass=\"0x118281\" name=\"X\"><chunk><variable name=\"power\">&p;"
                                         "</variable></chunk></object>");
    const QString external = QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE object [<!ENTITY f SYSTEM "
                                            "\"file:///etc/hostname\">]><object subclass=\"0x118281\" name=\"X\"><chunk>"
                                            "<description language=\"0\">&f;</description></chunk></object>");
    const QString malformed = Doc(Element("variable", R"(name="power")", "5")).replace(QStringLiteral("</chunk>"), "");

    ScriptedPromptsScope prompts; // no answers: any message fails the test
    for (const QString& text : {QString(), QStringLiteral("not xml"), malformed, laughs, small, external}) {
        VehicleDefinition v;
        const QStringList before = Snapshot(v);
        ImportXML(text, v, nullptr);
        EXPECT_EQ(Snapshot(v), before) << text.left(80).toStdString();
    }
    EXPECT_TRUE(prompts->asked.isEmpty());
}

// Sections nested inside chunks: each element is read by its nearest section only, and documents
// nested deeper than any object XML are refused before the DOM reads them (its time grows with
// size times depth), so the import stays linear in the document's size. It once wrote out and
// parsed each section again, taking some 20 s for 200 levels; the time of the deepest case is
// measured in bench/hostile_editor_files.cpp.
TEST(ObjectXmlImport, DeeplyNestedSectionsAreRefusedBeforeTheDomReadsThem)
{
    const QString open = QStringLiteral("<structure name=\"sprites\"><bitmask name=\"flags\"><chunk>");
    const QString close = QStringLiteral("</chunk></bitmask></structure>");
    const struct {
        int depth;
        bool read;
    } cases[] = {{80, true}, {200, false}, {20000, false}};
    for (const auto& c : cases) {
        const QString text = QStringLiteral("<object subclass=\"0x1\" name=\"N\"><chunk>") + open.repeated(c.depth) +
                             close.repeated(c.depth) + QStringLiteral("</chunk></object>");
        VehicleDefinition v;
        EXPECT_FALSE(ApplyObjectXml(text, v)) << c.depth;
        EXPECT_EQ(objectxml::LoadObjectXmlDocument(text).isNull(), !c.read) << c.depth;
        EXPECT_EQ(v.text(QStringLiteral("txtInternalName")), c.read ? QStringLiteral("N") : QStringLiteral("NEW     "))
            << c.depth;
    }

    // A nested set's flags count once, for the set nearest to them.
    const QString nested = Doc(QStringLiteral(
        "<structure name=\"sprites[0]\"><bitmask name=\"flags\"><bit name=\"hassprites\">1</bit><chunk>"
        "<structure name=\"sprites[1]\"><bitmask name=\"flags\"><bit name=\"hassprites\">1</bit>"
        "<bit name=\"reversed\">1</bit></bitmask></structure></chunk></bitmask></structure>"));
    VehicleDefinition v;
    EXPECT_FALSE(ApplyObjectXml(nested, v));
    EXPECT_EQ(v.code(QStringLiteral("cbxNrOfSprites")), 2);
    EXPECT_EQ(v.code(QStringLiteral("cbxSpriteFlagReversed"), 1), 1);
    EXPECT_EQ(v.code(QStringLiteral("cbxSpriteFlagReversed"), 0), 0);
}

// An element with far more attributes than object XML has is refused, with the import's message,
// before the stream reader or the DOM see it: both take time in the square of its attributes (60,000
// of them once took 18 s). What only looks like attributes, in comments, CDATA sections, processing
// instructions, quoted values or the document type declaration, counts for nothing.
TEST(ObjectXmlImport, ElementsCrowdedWithAttributesAreRefusedWithTheXmlErrorMessage)
{
    const auto attributes = [](int count) {
        QString text;
        for (int i = 0; i < count; ++i)
            text += QStringLiteral(" a%1='%1'").arg(i);
        return text;
    };
    const QString power = Element("variable", R"(name="power")", "5");
    const struct {
        QString document;
        bool refused;
    } cases[] = {
        {Doc(Element("variable", R"(name="power")" + attributes(255), "5")), false},
        {Doc(Element("variable", R"(name="power")" + attributes(256), "5")), true},
        {Doc(QStringLiteral("<!--<x%1>-->").arg(attributes(300)) + power), false},
        {Doc(QStringLiteral("<![CDATA[<x%1>]]>").arg(attributes(300)) + power), false},
        {Doc(QStringLiteral("<?pi%1?>").arg(attributes(300)) + power), false},
        {Doc(Element("variable", QStringLiteral(R"(name="power" x="%1")").arg(attributes(300).replace(u'\'', u'_')),
                     "5")),
         false},
        {QStringLiteral("<!DOCTYPE object [<!ATTLIST x y CDATA '>'><!-- don't --><?pi \"?>]>") +
             Doc(power).section(u'\n', 1),
         false},
        {QStringLiteral("<!DOCTYPE object [<!-- don't -->]>") +
             Doc(QStringLiteral("<x%1/>").arg(attributes(300)) + power).section(u'\n', 1),
         true},
    };
    for (const auto& c : cases) {
        const std::string shown = c.document.left(120).toStdString();
        VehicleDefinition v;
        const std::optional<objectxml::ImportError> error = ApplyObjectXml(c.document, v);
        if (c.refused) {
            ASSERT_TRUE(error) << shown;
            EXPECT_EQ(error->number, 6) << shown;
            EXPECT_EQ(v.text("txtInternalName"), "NEW     ") << "nothing is read: " << shown;
        } else {
            EXPECT_FALSE(error) << shown;
            EXPECT_EQ(v.text("txtPower"), "5") << shown;
        }
    }

    ScriptedPromptsScope prompts;
    prompts->messageAnswers = {platform::vbOK};
    VehicleDefinition v;
    ImportXML(Doc(Element("variable", R"(name="power")" + attributes(60000), "5")), v, nullptr);
    ASSERT_EQ(prompts->asked.size(), 1);
    EXPECT_EQ(prompts->asked[0].text, "XML Error: 6 (Overflow: variable with 60001 attributes)");
    EXPECT_EQ(v.text("txtPower"), "0");
}

TEST(ObjectXmlImportFile, ReadsBytesAsWindows1252WhateverTheDeclarationSays)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("v.xml"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?><object subclass=\"0x118281\" name=\"W\"><chunk>"
               "<description num=\"0\" language=\"2\">Voiture \xe9l\xe9gante \x80</description></chunk></object>");
    file.close();
    VehicleDefinition v;
    ImportXMLFile(path, v, nullptr);
    EXPECT_EQ(v.text("txtDescriptionFR"), QString::fromUtf8("Voiture \u00e9l\u00e9gante \u20ac"));
    EXPECT_EQ(v.code("cbxSubClass"), 118281);
}

TEST(ObjectXmlImportFile, MissingFileIsCreatedEmptyAndUnreadableFileIsReported)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("new.xml"));
    VehicleDefinition v;
    const QStringList before = Snapshot(v);
    {
        ScriptedPromptsScope prompts;
        ImportXMLFile(missing, v, nullptr);
        EXPECT_TRUE(prompts->asked.isEmpty());
    }
    EXPECT_TRUE(QFileInfo(missing).isFile());
    EXPECT_EQ(QFileInfo(missing).size(), 0);
    EXPECT_EQ(Snapshot(v), before);

    ScriptedPromptsScope prompts;
    prompts->messageAnswers = {platform::vbOK};
    ImportXMLFile(dir.path(), v, nullptr); // a folder cannot be read as a file
    ASSERT_EQ(prompts->asked.size(), 1);
    EXPECT_TRUE(prompts->asked[0].text.contains(dir.path()));
    EXPECT_EQ(Snapshot(v), before);
}

} // namespace
