/*
 * Drives platform::ShellOpenDocument on the fixture desktop, where each application is the
 * recorder, and checks what the recorder saw, which Open With windows show and which messages
 * reach the user. In these expectations a result above 32 goes with a started program, 0 with an
 * Open With window shown, and 5 with a failure reported through the scripted prompts.
 * recorder.seen() holds the working folder first and then the arguments, so checks use mid(1) and
 * value(0). DesktopOpen clears the recorder before each test and deletes any Open With window left
 * open afterwards, because those windows are not modal and would otherwise survive into the next
 * test.
 */
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

#include "app/about/about_window.h"
#include "desktop_fixture.h"
#include "open_with_windows.h"
#include "platform/gui/shell.h"
#include "platform/program_info.h"
#include "support/list_rows.h"
#include "support/scripted_prompts.h"

namespace {

// Documents opened on the test desktop, whose applications are all the recorder.
struct DesktopOpen : ::testing::Test {
    // Catches every message box. Each prompt uses up one answer queued in messageAnswers.
    ScriptedPromptsScope asked;
    ProgramRecorder& recorder = desktop().recorder;
    QString table = desktop().document("table.csv");
    QString xml = desktop().document("NEW.xml");

    // The recorder is shared across all tests through desktop(), so its log from earlier tests
    // must be cleared.
    void SetUp() override { recorder.forget(); }
    void TearDown() override
    {
        // Windows left open would be counted by openWithWindows() in the next test.
        for (platform::OpenWithDialog* window : openWithWindows())
            delete window;
    }
};

// Three spellings of the verb, including lowercase and empty, all give the type's default.
// table-default wins even though the index lists it last.
TEST_F(DesktopOpen, OpenStartsTheUsersDefaultForTheType)
{
    const QString work = desktop().root.filePath("docs");
    const struct {
        const char* verb;
        QString folder;
    } cases[] = {
        {"Open", QString()},
        {"open", work},
        {"", QString()},
    };
    for (const auto& c : cases) {
        recorder.forget();
        EXPECT_GT(platform::ShellOpenDocument(c.verb, table, QString(), c.folder), 32) << c.verb;
        const QStringList seen = recorder.seen();
        EXPECT_EQ(seen.mid(1), QStringList({"--table-default", table})) << c.verb;
        // When no folder is given, the working folder is left unchecked.
        if (!c.folder.isEmpty())
            EXPECT_EQ(seen.value(0), c.folder) << c.verb;
    }
    EXPECT_TRUE(asked->asked.isEmpty());
    EXPECT_TRUE(openWithWindows().isEmpty());
}

// Case by case, each Open With window is deleted before the next, so the count of one window is
// exact.
TEST_F(DesktopOpen, WithoutAProgramTheOpenWithWindowShowsAndTheCallReturns)
{
    // Nothing opens XML, and there is no editor: no VISUAL, no text editor.
    for (const char* verb : {"Open", "Edit"}) {
        EXPECT_EQ(platform::ShellOpenDocument(verb, xml), 0) << verb;
        ASSERT_EQ(openWithWindows().size(), 1) << verb;
        platform::OpenWithDialog& window = *openWithWindows().constFirst();
        EXPECT_EQ(window.file(), xml);
        EXPECT_FALSE(window.isModal());
        // Names are sorted. NoDisplay, Hidden and other-desktop entries and the editors' entries
        // are left out, and entries with no type are kept.
        EXPECT_EQ(rowsOf(applicationList(window)),
                  QStringList({"Alpha Notes", "Another Table Tool", "Broken Folder", "Console Tool", "Mail",
                               "System Table", "Table Default", "Table Here", "Zed Viewer"}));
        delete &window;
    }
    // A verb the desktop has no program for asks too, with the type's default first.
    EXPECT_EQ(platform::ShellOpenDocument("print", table), 0);
    ASSERT_EQ(openWithWindows().size(), 1);
    // With no program for "print", the list starts with a heading row, then the user's default,
    // then the index's order for the rest.
    EXPECT_EQ(rowsOf(applicationList(*openWithWindows()[0])).mid(0, 3),
              QStringList({"# Programs for this type of file", "Table Default", "Another Table Tool"}));
    EXPECT_TRUE(recorder.starts().isEmpty());
}

// Console Tool has Terminal=true, so the recorder runs as xterm with "-e", its own path, and the
// entry's arguments. The window deletes itself after a choice, so a QPointer watches it.
TEST_F(DesktopOpen, TheChosenApplicationStartsOnTheDocumentATerminalOneInATerminal)
{
    const struct {
        const char* name;
        QStringList arguments;
    } cases[] = {
        {"Zed Viewer", {"--zed-viewer", xml}},
        {"Console Tool", {"-e", recorder.path(), "--console", xml}}, // as the terminal was asked
    };
    for (const auto& c : cases) {
        recorder.forget();
        ASSERT_EQ(platform::ShellOpenDocument("Open", xml), 0);
        ASSERT_EQ(openWithWindows().size(), 1);
        QPointer<platform::OpenWithDialog> window = openWithWindows()[0];
        choose(*window, c.name);
        EXPECT_EQ(recorder.seen().mid(1), c.arguments) << c.name;
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, 1000)) << "the window goes";
    }
    EXPECT_TRUE(asked->asked.isEmpty());
}

TEST_F(DesktopOpen, AnApplicationThatDoesNotStartIsReported)
{
    // The desktop's default for the type.
    asked->messageAnswers << platform::vbOK << platform::vbOK;
    // broken-folder is the default for .tsv and cannot start in a missing folder. The message
    // carries the desktop's own reason.
    EXPECT_EQ(platform::ShellOpenDocument("Open", desktop().document("broken.tsv")), 5);
    ASSERT_EQ(asked->asked.size(), 1);
    EXPECT_TRUE(asked->asked[0].text.startsWith("\"Broken Folder\" could not be started to open \"broken.tsv\".\n\n"))
        << asked->asked[0].text.toStdString();
    EXPECT_TRUE(asked->asked[0].text.contains("no-such-folder")) << "the desktop's reason";

    // One chosen in the Open With window, which stays for another choice.
    ASSERT_EQ(platform::ShellOpenDocument("Open", xml), 0);
    ASSERT_EQ(openWithWindows().size(), 1);
    // After a failed start, the window stays open so the user can choose again, and a second
    // message is shown.
    choose(*openWithWindows()[0], "Broken Folder");
    ASSERT_EQ(asked->asked.size(), 2);
    EXPECT_TRUE(asked->asked[1].text.startsWith("\"Broken Folder\" could not be started to open \"NEW.xml\"."));
    EXPECT_EQ(openWithWindows().size(), 1);
    EXPECT_TRUE(recorder.starts().isEmpty());
}

// A mailto address is resolved as x-scheme-handler/mailto. For https nothing is registered, so 5
// comes back with an exclamation message.
TEST_F(DesktopOpen, AddressesGoToTheDesktopsProgramForThemAndWithoutOneTheUserIsTold)
{
    EXPECT_GT(platform::ShellOpenDocument("Open", "mailto:crew@example.org"), 32);
    EXPECT_EQ(recorder.seen().mid(1), QStringList({"--mail", "mailto:crew@example.org"}));

    asked->messageAnswers << platform::vbOK;
    EXPECT_EQ(platform::ShellOpenDocument("Open", "https://plinthwork.example.org/"), 5);
    ASSERT_EQ(asked->asked.size(), 1);
    EXPECT_EQ(asked->asked[0].text, "No program could be started to open \"https://plinthwork.example.org/\".\n\n"
                                    "The desktop has no program for https addresses.");
    EXPECT_EQ(asked->asked[0].style, platform::vbExclamation);
}

// The About link opens an https address, which has no handler on this desktop. The user gets a
// message quoting the link, and the About window stays open.
TEST(AboutWindowLink, WithoutABrowserTheUserIsTold)
{
    ScriptedPromptsScope asked;
    asked->messageAnswers << platform::vbOK;
    editor::frmAbout window(platform::ProgramFolder());
    window.show();
    QLabel* link = window.findChild<QLabel*>("lblURL");
    ASSERT_NE(link, nullptr);
    QTest::mouseClick(link, Qt::LeftButton);
    ASSERT_EQ(asked->asked.size(), 1);
    EXPECT_TRUE(asked->asked[0].text.contains(link->text()));
    EXPECT_TRUE(window.isVisible());
}

} // namespace
