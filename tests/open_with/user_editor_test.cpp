/*
 * Checks how the Edit verb picks a program from VISUAL, PATH and the desktop's entries, and how a
 * command typed into the Open With window is started. In the shown cases, VISUAL's program starts
 * in a terminal unless an installed entry starts it without one. If there is no terminal, or
 * VISUAL names nothing, the desktop's text editor mousepad is used when its folder is on PATH.
 * When nothing starts, one message gives each attempt's reason. Each case sets VISUAL and PATH
 * through EnvScope, so they are restored when the case ends.
 */
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <gtest/gtest.h>

#include "desktop_fixture.h"
#include "open_with_windows.h"
#include "platform/gui/shell.h"
#include "platform/program_start.h"
#include "support/env_scope.h"
#include "support/scripted_prompts.h"

namespace {

// The recorder's view of its three standard streams. All must be the null device, so the started
// program holds none of the test process's streams.
const QStringList kNullStreams{"/dev/null", "/dev/null", "/dev/null"};

// Edit on the test desktop, which has no default for plain text: its text editor is "mousepad",
// when a test puts its folder on PATH.
struct EditWithUserEditor : ::testing::Test {
    ScriptedPromptsScope asked;
    ProgramRecorder& recorder = desktop().recorder;
    QString xml = desktop().document("NEW.xml");
    QString work = desktop().root.filePath("docs");
    // withTerminal is bin, the xterm link's folder. withBoth joins it with the editors folder, in
    // PATH's colon-separated form.
    QByteArray withTerminal = QFile::encodeName(QFileInfo(desktop().terminal).path());
    QByteArray withEditors = QFile::encodeName(desktop().editors);
    QByteArray withBoth = withTerminal + ':' + withEditors;

    void SetUp() override { recorder.forget(); }
    void TearDown() override
    {
        for (platform::OpenWithDialog* window : openWithWindows())
            delete window;
    }
    // Makes the program path the first word of a command (the fixture's editor paths contain
    // spaces), then appends options as they are written, each with its leading space.
    static QByteArray commandFor(const QString& program, const char* options = "")
    {
        return QFile::encodeName(platform::commandWord(program)) + options;
    }
};

// An editor's entry is used only to decide whether it needs a terminal. The arguments come from
// VISUAL, not from the entry's Exec line, which would have added "--full-screen" or
// "--window-edit".
TEST_F(EditWithUserEditor, VisualsEditorStartsInATerminalUnlessItsEntryStartsItOnItsOwnElseTheTextEditor)
{
    const DesktopFixture& d = desktop();
    const struct {
        const char* what;
        QByteArray visual;
        QByteArray path;
        QString folder;
        QStringList arguments; // as the started program saw them
    } cases[] = {
        {"no entry starts it: in a terminal", commandFor(d.plainEditor, " --wait --size=50%"), withTerminal, work,
         {"-e", d.plainEditor, "--wait", "--size=50%", xml}},
        {"its entry starts it in a terminal", commandFor(d.fullScreenEditor), withTerminal, QString(),
         {"-e", d.fullScreenEditor, xml}},
        {"its entry starts it on its own", commandFor(d.windowEditor, " --new"), withTerminal, work, {"--new", xml}},
        {"no terminal: the text editor", commandFor(d.plainEditor, " --wait"), withEditors, work, {xml}},
        {"not there: the text editor", "/no/such/editor --wait", withBoth, QString(), {xml}},
        {"no VISUAL: the text editor, not the viewer for the type", QByteArray(), withBoth, QString(), {xml}},
    };
    for (const auto& c : cases) {
        recorder.forget();
        // The EnvScope objects restore VISUAL and PATH at the end of each pass.
        EnvScope visual("VISUAL", c.visual);
        EnvScope path("PATH", c.path);
        EXPECT_GT(platform::ShellOpenDocument("Edit", xml, QString(), c.folder), 32) << c.what;
        const QStringList seen = recorder.seen();
        EXPECT_EQ(seen.mid(1), c.arguments) << c.what;
        if (!c.folder.isEmpty())
            EXPECT_EQ(seen.value(0), c.folder) << c.what;
        EXPECT_EQ(recorder.streams(), kNullStreams) << c.what << ": none of ours";
    }
    EXPECT_TRUE(asked->asked.isEmpty());
    EXPECT_TRUE(openWithWindows().isEmpty());
}

// VISUAL names plain edit, which has no entry and so needs a terminal.
TEST_F(EditWithUserEditor, WhenNoEditorStartsTheUserIsToldWhyEachDidNot)
{
    const DesktopFixture& d = desktop();
    const QString missing = desktop().root.filePath("no-such-folder");
    // Both the editor from VISUAL and mousepad fail at the working folder, so this reason appears
    // twice, once per program.
    const QString notEntered = "The folder \"" + missing + "\" could not be entered: No such file or directory";
    const QString visual = platform::commandWord(d.plainEditor);
    const struct {
        const char* what;
        QByteArray path;
        QString folder;
        QString message;
    } cases[] = {
        {"no terminal and no text editor", desktop().root.filePath("nothing-here").toUtf8(), QString(),
         "\"" + visual + "\" could not be started to open \"NEW.xml\".\n\nUnable to find terminal required for "
                         "application"},
        {"a working folder that cannot be entered", withBoth, missing,
         "No program could be started to open \"NEW.xml\".\n\n\"" + visual + "\": " + notEntered +
             "\n\"mousepad\": " + notEntered},
    };
    EnvScope visualSet("VISUAL", QFile::encodeName(visual));
    for (const auto& c : cases) {
        // Cleared each pass, so the message checked first is this case's own.
        asked->asked.clear();
        asked->messageAnswers << platform::vbOK;
        EnvScope path("PATH", c.path);
        EXPECT_EQ(platform::ShellOpenDocument("Edit", xml, QString(), c.folder), 5) << c.what;
        ASSERT_EQ(asked->asked.size(), 1) << c.what;
        EXPECT_EQ(asked->asked[0].text, c.message) << c.what;
        EXPECT_EQ(asked->asked[0].style, platform::vbExclamation);
    }
    EXPECT_TRUE(recorder.starts().isEmpty());
    EXPECT_TRUE(openWithWindows().isEmpty());
}

// A program typed in the Open With window starts as an installed application's entry starts it, and
// else as a program with a window of its own.
TEST_F(EditWithUserEditor, ATypedProgramStartsAsItsEntryStartsIt)
{
    const DesktopFixture& d = desktop();
    const struct {
        QByteArray command;
        QStringList arguments;
    } cases[] = {
        {commandFor(d.fullScreenEditor), {"-e", d.fullScreenEditor, xml}},
        {commandFor(d.windowEditor), {xml}},
        {commandFor(d.plainEditor, " --new"), {"--new", xml}},
    };
    // One window is reused. A successful OK hides it, so each pass shows it again and clears the
    // command field.
    platform::OpenWithDialog window(xml, {});
    for (const auto& c : cases) {
        recorder.forget();
        window.show();
        commandField(window)->clear();
        QTest::keyClicks(commandField(window), QFile::decodeName(c.command));
        dialogButton(window, QDialogButtonBox::Ok)->click();
        EXPECT_EQ(recorder.seen().mid(1), c.arguments) << c.command.constData();
        EXPECT_EQ(recorder.streams(), kNullStreams) << c.command.constData();
        EXPECT_FALSE(window.isVisible()) << c.command.constData();
    }
    EXPECT_TRUE(asked->asked.isEmpty());
}

} // namespace
