/*
 * Tests the New, Open and Generate commands through the MainCommandsTest fixture, with scripted
 * dialog and message answers. OpenKindOfTitle takes a file's kind from its title. RunOpen loads
 * .def and .xml titles, creates a missing file empty, and leaves the vehicle and working folder
 * alone for other kinds, unreadable files or a cancelled dialog. RunNew asks before it resets, and
 * RunGenerate rebuilds the sprite list and the XML page.
 */
#include <QDir>
#include <QFileInfo>

#include "app/vehicle/definition_file.h"
#include "app/vehicle/sprite_list.h"
#include "app/objectxml/object_xml_writer.h"
#include "main_commands_fixture.h"
#include "platform/file_dialog.h"
#include "platform/program_info.h"

using editor::OpenKindOfTitle;
using editor::Settings;

namespace {

const QString kBefore = QStringLiteral("BEFORE  ");

TEST(OpenKindOfTitle, TakesThreeCharactersAfterTheLastDotInLowerCase)
{
    const struct {
        const char* title;
        const char* kind;
    } cases[] = {
        {"car.def", "def"},  {"car.XML", "xml"}, {"car.txt", "txt"},   {"car.old.def", "def"},
        {"car.define", "def"}, {"car.de", "de"}, {"Makefile", "mak"}, {"car.", ""},
        {"xml", "xml"},      {"", ""},
    };
    // With a dot, up to three characters after the last one are taken: "car.define" gives "def",
    // "car." gives "". Without a dot, the whole title is cut to three and lowercased: "Makefile"
    // gives "mak".
    for (const auto& c : cases)
        EXPECT_EQ(OpenKindOfTitle(QString::fromUtf8(c.title)), QString::fromUtf8(c.kind)) << c.title;
}

TEST_F(MainCommandsTest, NewAsksOnceAndResetsOnlyOnYes)
{
    vehicle.setText(QStringLiteral("txtInternalName"), kBefore);
    // Answers are used in order: the first RunNew gets No, the second Yes.
    prompts->messageAnswers = {platform::vbNo, platform::vbYes};

    EXPECT_FALSE(editor::RunNew(target));
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(internalName(), kBefore);

    EXPECT_TRUE(editor::RunNew(target));
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(internalName(), QStringLiteral("NEW     "));

    ASSERT_EQ(prompts->asked.size(), 2);
    const AskedQuestion& question = prompts->asked.first();
    EXPECT_EQ(question.text, QStringLiteral("If you haven't saved your changes, they will be lost. Continue?"));
    EXPECT_EQ(question.style, 0x124);
    EXPECT_EQ(question.title, platform::ProgramDescription());
}

// Each chosen title, what the file holds, and the internal name the window should show afterwards.
TEST_F(MainCommandsTest, OpenDecidesTheKindByTheTitle)
{
    editor::VehicleDefinition saved;
    saved.reset();
    saved.setText(QStringLiteral("txtInternalName"), QStringLiteral("DEFCAR  "));
    // The same vehicle is saved twice with different internal names, so the loaded name tells
    // which reader ran: DEFCAR for the definition file, XMLCAR for object XML.
    const QByteArray definition = editor::DefinitionFileBytes(saved);
    saved.setText(QStringLiteral("txtInternalName"), QStringLiteral("XMLCAR  "));
    const QByteArray objectXml = objectxml::GenerateXML(saved, {}).toLatin1();

    const struct {
        const char* title;
        QByteArray bytes;
        const char* name; // nullptr: nothing happens
    } cases[] = {
        {"car.def", definition, "DEFCAR  "},
        {"car.old.def", definition, "DEFCAR  "},
        {"car.define", definition, "DEFCAR  "},
        {"car.XML", objectXml, "XMLCAR  "},
        {"car.txt", definition, nullptr},
    };
    const QString startFolder = QStringLiteral("/start/");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // Reset for each case, since a successful open moves the working folder to the file's
        // folder and that would leak into the next case.
        Settings().WorkingFolder = startFolder;
        vehicle.setText(QStringLiteral("txtInternalName"), kBefore);
        resets = 0;
        const QString file = path(QString::fromUtf8(c.title));
        write(file, c.bytes);
        prompts->fileAnswers = {file};

        editor::RunOpen(target);

        if (c.name) {
            EXPECT_EQ(resets, 1);
            EXPECT_EQ(internalName(), QString::fromUtf8(c.name));
            // After a load, the working folder is the folder of the chosen file, with a trailing
            // slash.
            EXPECT_EQ(Settings().WorkingFolder, dir.path() + QLatin1Char('/'));
        } else {
            EXPECT_EQ(resets, 0);
            EXPECT_EQ(internalName(), kBefore);
            EXPECT_EQ(Settings().WorkingFolder, startFolder);
        }
    }
    // The dialog as the open command shows it, starting in the working folder of the time.
    const platform::FileDialogRecord& shown = prompts->asked.last().record;
    EXPECT_EQ(prompts->asked.last().kind, AskedQuestion::OpenFile);
    EXPECT_EQ(shown.filter, QStringLiteral("Plinthwork compatible file (*.def;*.xml)|*.def;*.xml"));
    EXPECT_EQ(shown.initialDir, startFolder);
    EXPECT_EQ(shown.fileName, QString());
    EXPECT_EQ(shown.defaultExt, QStringLiteral("def"));
    EXPECT_EQ(shown.title, QStringLiteral("Open file"));
    EXPECT_EQ(shown.flags, 0x382000u);
}

TEST_F(MainCommandsTest, OpenOfANewNameCreatesItEmptyAndGivesANewVehicle)
{
    vehicle.setText(QStringLiteral("txtInternalName"), kBefore);
    const QString file = path(QStringLiteral("fresh.def"));
    prompts->fileAnswers = {file};

    editor::RunOpen(target);

    EXPECT_TRUE(QFileInfo(file).isFile());
    EXPECT_EQ(QFileInfo(file).size(), 0);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(internalName(), QStringLiteral("NEW     "));
    EXPECT_EQ(Settings().WorkingFolder, dir.path() + QLatin1Char('/'));
}

TEST_F(MainCommandsTest, OpenThatCannotReadOrIsCancelledChangesNothing)
{
    vehicle.setText(QStringLiteral("txtInternalName"), kBefore);
    Settings().WorkingFolder = QStringLiteral("/start/");
    const QString unreadable = path(QStringLiteral("folder.def"));
    // A folder under a .def name cannot be read as a file, so the open fails and a message names
    // it.
    ASSERT_TRUE(QDir().mkdir(unreadable));
    prompts->fileAnswers = {unreadable, QString()};
    prompts->messageAnswers = {platform::vbOK};

    editor::RunOpen(target);
    editor::RunOpen(target);

    EXPECT_EQ(resets, 0);
    EXPECT_EQ(internalName(), kBefore);
    EXPECT_EQ(Settings().WorkingFolder, QStringLiteral("/start/"));
    // Two open dialogs and one error message between them: the cancelled open asks nothing
    // further.
    ASSERT_EQ(prompts->asked.size(), 3);
    EXPECT_EQ(prompts->asked[1].kind, AskedQuestion::Message);
    EXPECT_EQ(prompts->asked[1].title, platform::ProgramDescription());
    EXPECT_TRUE(prompts->asked[1].text.contains(unreadable));
}

TEST_F(MainCommandsTest, GenerateRebuildsTheSpritesAndShowsTheDocument)
{
    vehicle.setSpriteFolder(dir.path() + QLatin1Char('/'));
    // The stale entry points into a missing folder; Generate must rebuild the list from the sprite
    // folder alone.
    editor::Sprites() = {editor::SpriteEntry{QStringLiteral("/gone/"), QStringLiteral("1.png"), 1, 8, 8}};

    editor::RunGenerate(target);

    EXPECT_TRUE(editor::Sprites().isEmpty()); // the folder holds no picture
    QString expected = objectxml::GenerateXML(vehicle, {});
    // The box separates lines with CR alone, so the expected text has each CR LF turned into CR.
    expected.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    EXPECT_EQ(xmlBox.text(), expected);
    EXPECT_EQ(statusBar.panelText(QStringLiteral("xml")),
              QStringLiteral("XML (line 1 of %1)").arg(expected.count(QLatin1Char('\r')) + 1));
}

} // namespace
