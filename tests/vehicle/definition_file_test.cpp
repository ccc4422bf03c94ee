#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/vehicle/definition_file.h"
#include "app/vehicle/vehicle_definition.h"
#include "definition_file_bytes.h"

using editor::VehicleDefinition;

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QChar kNul(u'\0');

QStringList linesOf(const QString& text) { return text.split(kCrLf); }

// Every saved value of a definition, for comparing whole vehicles.
QString snapshot(const VehicleDefinition& v) { return editor::SaveFormControls(v) + v.text(QStringLiteral("txtCompatible")); }

TEST(NextToken, SplitsAtTheFirstExactDelimiter)
{
    QString source = QStringLiteral("a=b=c");
    EXPECT_EQ(editor::NextToken(source, QStringLiteral("=")), QStringLiteral("a"));
    EXPECT_EQ(source, QStringLiteral("b=c"));
    source = QStringLiteral("abc");
    EXPECT_EQ(editor::NextToken(source, QStringLiteral("=")), QString());
    EXPECT_EQ(source, QStringLiteral("abc"));
    source = QStringLiteral("xXy");
    EXPECT_EQ(editor::NextToken(source, QStringLiteral("X")), QStringLiteral("x"));
    EXPECT_EQ(source, QStringLiteral("y"));
    source = QStringLiteral("\r\nrest");
    EXPECT_EQ(editor::NextToken(source, kCrLf), QString());
    EXPECT_EQ(source, QStringLiteral("rest"));
}

TEST(DefinitionFile, NewVehicleWritesItsTellingLinesInOrder)
{
    VehicleDefinition vehicle;
    vehicle.reset();
    const QString text = editor::SaveFormControls(vehicle);
    ASSERT_TRUE(text.endsWith(kCrLf));
    QStringList lines = linesOf(text);
    lines.removeLast(); // after the last CR LF
    ASSERT_EQ(lines.size(), 120);
    EXPECT_EQ(lines.first(), QStringLiteral("cbxRunningSoundEffect=0"));
    EXPECT_EQ(lines[1], QStringLiteral("cbxStartSoundEffect=0"));
    EXPECT_EQ(lines.last(), QStringLiteral("txtCargoAmount(0)=0"));
    EXPECT_FALSE(text.contains(QStringLiteral("txtCompatible")));

    const char* telling[] = {"txtVehPosField3(0)=255", "txtSpriteFolder=",  "txtSpriteField0(3)=64",
                             "lstCompatible=",         "cbxSubClass=118280", "txtInternalName=NEW     ",
                             "cbxAnnounce=1",          "txtCargoAmount(0)=0"};
    qsizetype previous = -1;
    for (const char* line : telling) {
        const qsizetype at = lines.indexOf(QString::fromLatin1(line));
        EXPECT_GT(at, previous) << line;
        previous = at;
    }

    const QByteArray bytes = editor::DefinitionFileBytes(vehicle);
    EXPECT_TRUE(bytes.endsWith("txtCargoAmount(0)=0\r\n\r\n"));
    EXPECT_EQ(bytes.count("\r\n"), 121);

    // Reading it back into a reset vehicle changes nothing.
    VehicleDefinition again;
    again.reset();
    editor::LoadFormControls(again, QString::fromLatin1(bytes));
    EXPECT_EQ(snapshot(again), snapshot(vehicle));
}

TEST(DefinitionFile, CompatibleListEndsEveryItemWithNul)
{
    VehicleDefinition vehicle;
    vehicle.setCompatible({QStringLiteral("ABC     "), QStringLiteral("DEF     ")});
    const QString expected = QStringLiteral("lstCompatible=ABC     ") + kNul + QStringLiteral("DEF     ") + kNul;
    EXPECT_TRUE(linesOf(editor::SaveFormControls(vehicle)).contains(expected));
}

TEST(DefinitionFile, RoundTripKeepsEveryField)
{
    VehicleDefinition vehicle;
    vehicle.reset();
    const QString longFolder = QStringLiteral("/home/someone/") + QString(150, u'd') + QStringLiteral("/sprites/");
    vehicle.setText(QStringLiteral("txtDescriptionUS"), QStringLiteral("  Blanks at both ends  "));
    vehicle.setText(QStringLiteral("txtDescriptionDE"), QString::fromUtf8("Güterwagen = 1 € "));
    vehicle.setText(QStringLiteral("txtInternalName"), QStringLiteral("LOCO1   "));
    vehicle.setText(QStringLiteral("txtPower"), QStringLiteral("1200"));
    vehicle.setText(QStringLiteral("txtSpriteField3"), 2, QStringLiteral("-7"));
    vehicle.setText(QStringLiteral("txtCargoAmount"), 3, QStringLiteral("40"));
    vehicle.setText(QStringLiteral("txtDesigned"), QString());
    vehicle.setSpriteFolder(longFolder);
    vehicle.setCode(QStringLiteral("cbxTrackType"), 2);
    vehicle.setPosition(QStringLiteral("cbxCargoType"), 1, 3);
    vehicle.setPosition(QStringLiteral("cbxVehPosField4"), 2, 1);
    vehicle.setCompatible({QStringLiteral("ZED     "), QStringLiteral("ABC     "), QStringLiteral("M=M     ")});

    // Through a real file, as Save Definition As and Open do it.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("loco.def"));
    ASSERT_TRUE(editor::SaveDefinitionFile(path, vehicle));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray(kRoundTripDefinitionFile, sizeof kRoundTripDefinitionFile - 1));
    QString text;
    ASSERT_TRUE(editor::ReadDefinitionFile(path, &text));
    VehicleDefinition loaded;
    loaded.reset();
    editor::LoadFormControls(loaded, text);
    EXPECT_EQ(snapshot(loaded), snapshot(vehicle));
    EXPECT_EQ(loaded.spriteFolder(), longFolder);
    EXPECT_EQ(loaded.text(QStringLiteral("txtDescriptionUS")), QStringLiteral("  Blanks at both ends  "));
    EXPECT_EQ(loaded.compatible(), vehicle.compatible());
}

TEST(DefinitionFile, ValuesThatWouldBreakTheFormatDoNotCostOtherFields)
{
    VehicleDefinition vehicle;
    vehicle.reset();
    vehicle.setText(QStringLiteral("txtDescriptionUS"), QStringLiteral("two\r\nlines\r\n"));
    vehicle.setText(QStringLiteral("txtDescriptionUK"), QStringLiteral("a\nb\rc"));
    vehicle.setText(QStringLiteral("txtPower"), QStringLiteral("900"));
    vehicle.setCompatible({QStringLiteral("A"), QString(), QStringLiteral("B") + kNul + QStringLiteral("C"),
                           QStringLiteral("D")});
    const QString text = editor::SaveFormControls(vehicle);
    EXPECT_EQ(text.count(kCrLf), 120);

    VehicleDefinition loaded;
    loaded.reset();
    editor::LoadFormControls(loaded, text + kCrLf);
    EXPECT_EQ(loaded.text(QStringLiteral("txtDescriptionUS")), QStringLiteral("two lines "));
    EXPECT_EQ(loaded.text(QStringLiteral("txtDescriptionUK")), QStringLiteral("a b c"));
    EXPECT_EQ(loaded.text(QStringLiteral("txtPower")), QStringLiteral("900"));
    EXPECT_EQ(loaded.compatible(), (QStringList{QStringLiteral("A"), QStringLiteral("BC"), QStringLiteral("D")}));
}

// One line applied to a reset vehicle after "txtPower=1" set the field before it.
struct ReaderCase {
    QString line;
    const char* name;
    int index;
    QString expected; // text, or the code of an option field
};

TEST(LoadFormControls, AddressesFieldsByTheReadersRules)
{
    const ReaderCase cases[] = {
        {QStringLiteral("txtPower=12=3"), "txtPower", -1, QStringLiteral("12=3")},
        {QStringLiteral("TXTPOWER=5"), "txtPower", -1, QStringLiteral("5")},
        {QStringLiteral("txtPower()=5"), "txtPower", -1, QStringLiteral("5")}, // empty index: none
        {QStringLiteral("txtSpriteField0(2)=7"), "txtSpriteField0", 2, QStringLiteral("7")},
        {QStringLiteral("txtSpriteField0(2]=7"), "txtSpriteField0", 2, QStringLiteral("7")}, // last char dropped
        {QStringLiteral("txtSpriteField0(7)=7"), "txtPower", -1, QStringLiteral("1")},
        {QStringLiteral("txtSpriteField0(x)=7"), "txtPower", -1, QStringLiteral("1")},
        {QStringLiteral("txtSpriteField0(1.5)=7"), "txtPower", -1, QStringLiteral("1")},
        // Index texts far beyond any integer are refused before they are converted.
        {QStringLiteral("txtSpriteField0(55555555555555555555)=7"), "txtPower", -1, QStringLiteral("1")},
        {QStringLiteral("(55555555555555555555)="), "txtPower", -1, QStringLiteral("1")},
        {QStringLiteral("txtSpriteField0(-55555555555555555555)=7"), "txtPower", -1, QStringLiteral("1")},
        {QStringLiteral("txtSpriteField0=7"), "txtPower", -1, QStringLiteral("1")},
        {QStringLiteral("txtPower(1)=5"), "txtPower", -1, QStringLiteral("1")},
        {QStringLiteral("nosuchfield=1"), "txtPower", -1, QStringLiteral("1")},
        {QStringLiteral("no equals sign"), "txtPower", -1, QStringLiteral("1")},
        {QStringLiteral("=5"), "txtPower", -1, QStringLiteral("1")},
        {QStringLiteral("txtPower="), "txtPower", -1, QString()},
        {QStringLiteral("txtCompatible=ABC"), "txtCompatible", -1, QStringLiteral("ABC")},
        {QStringLiteral("txtSpriteFolder=/sprites/"), "txtSpriteFolder", -1, QStringLiteral("/sprites/")},
        // Option fields: the first item with that code; anything else leaves the selection.
        {QStringLiteral("cbxTrackType=2"), "cbxTrackType", -1, QStringLiteral("2")},
        {QStringLiteral("cbxTrackType= 2.0 "), "cbxTrackType", -1, QStringLiteral("2")},
        {QStringLiteral("cbxTrackType=9"), "cbxTrackType", -1, QStringLiteral("1")},
        {QStringLiteral("cbxTrackType="), "cbxTrackType", -1, QStringLiteral("1")},
        {QStringLiteral("cbxTrackType=abc"), "cbxTrackType", -1, QStringLiteral("1")},
        {QStringLiteral("cbxTrackType=1e99"), "cbxTrackType", -1, QStringLiteral("1")},
        {QStringLiteral("cbxCargoType(3)=7"), "cbxCargoType", 3, QStringLiteral("7")},
    };
    for (const ReaderCase& c : cases) {
        VehicleDefinition v;
        v.reset();
        v.setCode(QStringLiteral("cbxTrackType"), 1);
        const QString before = editor::SaveFormControls(v);
        editor::LoadFormControls(v, QStringLiteral("txtPower=1\r\n") + c.line + QStringLiteral("\r\n"));
        const QString name = QString::fromLatin1(c.name);
        const editor::FieldDef* def = editor::FindField(name);
        const QString actual =
            def->kind == editor::FieldKind::Option ? QString::number(v.code(name, c.index)) : v.text(name, c.index);
        EXPECT_EQ(actual, c.expected) << c.line.toStdString();
        // Nothing but the addressed field and txtPower moved.
        QStringList changed;
        const QStringList a = before.split(kCrLf), b = editor::SaveFormControls(v).split(kCrLf);
        for (qsizetype i = 0; i < a.size(); ++i)
            if (a[i] != b[i])
                changed << b[i].section(u'=', 0, 0);
        changed.removeAll(QStringLiteral("txtPower"));
        EXPECT_LE(changed.size(), 1) << c.line.toStdString() << changed.join(u',').toStdString();
    }
}

TEST(LoadFormControls, CompatibleListTakesItemsUpToTheFirstEmptyOne)
{
    VehicleDefinition v;
    v.setCompatible({QStringLiteral("OLD")});
    const QString nul(kNul);
    const std::pair<QString, QStringList> cases[] = {
        {QString(), {}},
        {QStringLiteral("A") + nul + nul + QStringLiteral("B") + nul, {QStringLiteral("A")}},
        {QStringLiteral("A") + nul + QStringLiteral("B"), {QStringLiteral("A")}}, // B has no NUL after it
        {QStringLiteral("B") + nul + QStringLiteral("A") + nul, {QStringLiteral("B"), QStringLiteral("A")}},
    };
    for (const auto& [value, expected] : cases) {
        v.setCompatible({QStringLiteral("OLD")});
        editor::LoadFormControls(v, QStringLiteral("lstCompatible=") + value + kCrLf);
        EXPECT_EQ(v.compatible(), expected) << value.toStdString();
    }
}

TEST(LoadFormControls, StopsAtTheFirstEmptyLineAndSkipsAnUnendedLastLine)
{
    const std::pair<const char*, const char*> cases[] = {
        {"txtPower=5\nTXTSPEED=6\n", "0|0"},             // LF alone: one unended line
        {"txtPower=5\r\ntxtSpeed=6", "5|0"},             // last line without CR LF
        {"txtPower=5\r\n\r\ntxtSpeed=6\r\n", "5|0"}, // after the empty line
        {"\r\ntxtPower=5\r\n", "0|0"},
        {"txtPower=5\r\ntxtSpeed=6\r\n", "5|6"},
    };
    for (const auto& [text, expected] : cases) {
        VehicleDefinition v;
        editor::LoadFormControls(v, QString::fromLatin1(text));
        EXPECT_EQ(v.text(QStringLiteral("txtPower")) + u'|' + v.text(QStringLiteral("txtSpeed")),
                  QString::fromLatin1(expected))
            << text;
    }
}

TEST(LoadFormControls, RaisesEachFieldsChangeInFileOrder)
{
    VehicleDefinition v;
    v.reset();
    QSignalSpy spy(&v, &VehicleDefinition::fieldChanged);
    editor::LoadFormControls(v, QStringLiteral("cbxNrOfSprites=2\r\ntxtInternalName=ABC\r\n"
                                              "txtSpriteFolder=/s/\r\ntxtDescriptionUS=Loco\r\n"));
    QStringList names;
    for (const QList<QVariant>& args : spy)
        names << args.at(0).toString();
    EXPECT_EQ(names, (QStringList{QStringLiteral("cbxNrOfSprites"), QStringLiteral("txtInternalName"),
                                  QStringLiteral("txtSpriteFolder"), QStringLiteral("txtDescriptionUS")}));
    EXPECT_EQ(v.spriteFolder(), QStringLiteral("/s/"));
}

TEST(DefinitionFileOnDisk, FailedSaveLeavesTheOldFileAndUnreadableFileIsReported)
{
    QTemporaryDir dir;
    VehicleDefinition v;
    v.reset();
    const QString path = dir.filePath(QStringLiteral("car.def"));
    ASSERT_TRUE(editor::SaveDefinitionFile(path, v));
    const QByteArray good = editor::DefinitionFileBytes(v);

    // The target's folder is a file: nothing can be written beside or into it, even as root.
    const QString blocked = dir.filePath(QStringLiteral("notafolder"));
    ASSERT_TRUE(QFile(blocked).open(QIODevice::WriteOnly));
    QString error;
    EXPECT_FALSE(editor::SaveDefinitionFile(blocked + QStringLiteral("/car.def"), v, &error));
    EXPECT_FALSE(error.isEmpty());

    // The target itself is a folder: it stays, and so does the good file.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.def")));
    EXPECT_FALSE(editor::SaveDefinitionFile(dir.filePath(QStringLiteral("folder.def")), v, &error));
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("folder.def"))).isDir());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), good);

    // Reading: a folder cannot be read; a missing file is created empty.
    QString text = QStringLiteral("unchanged");
    EXPECT_FALSE(editor::ReadDefinitionFile(dir.filePath(QStringLiteral("folder.def")), &text, &error));
    EXPECT_EQ(text, QStringLiteral("unchanged"));
    EXPECT_TRUE(editor::ReadDefinitionFile(dir.filePath(QStringLiteral("new.def")), &text, &error));
    EXPECT_EQ(text, QString());
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("new.def"))).isFile());
    EXPECT_FALSE(editor::ReadDefinitionFile(blocked + QStringLiteral("/new.def"), &text, &error));
}

} // namespace
