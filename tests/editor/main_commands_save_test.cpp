/*
 * Checks the editor's three save commands through the MainCommandsTest fixture. Its scripted
 * prompts answer each file dialog from fileAnswers in turn and record every question in asked. The
 * tests cover what each Save As dialog is offered, the exact bytes written for a definition and
 * for the XML page, and that a failed save keeps the old file and folder and reports it.
 * FileSizeLimit makes writes run short like a full disk for the span of a scope.
 */
#include <QFileInfo>

#include <csignal>
#include <sys/resource.h>

#include "app/vehicle/definition_file.h"
#include "main_commands_fixture.h"
#include "platform/program_info.h"

using editor::Settings;

namespace {

// Files may grow to `limit` bytes while it lives; a longer write fails as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit)
    {
        // Keeps the current limits so the destructor can put them back exactly.
        getrlimit(RLIMIT_FSIZE, &saved_);
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
        // test process, so the save code sees an ordinary failed write.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = saved_;
        // Only the soft limit drops and the hard limit stays as saved, which lets the process
        // raise the soft limit again in the destructor.
        lowered.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit()
    {
        // The limit is raised before the handler comes back, so no write in between can meet the
        // low limit under the default action, which ends the process.
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST_F(MainCommandsTest, SaveDialogsSuggestTheInternalNameAndTheirOwnSettings)
{
    Settings().WorkingFolder = QStringLiteral("/work/");
    Settings().DefaultDATFolder = QStringLiteral("/dat/");
    // Three empty answers cancel all three dialogs.
    prompts->fileAnswers = {QString(), QString(), QString()};

    editor::RunSaveDefinitionAs(target);
    editor::RunSaveXMLAs(target);
    editor::RunSaveDATAs(target);

    const struct {
        const char* filter;
        const char* folder;
        const char* name;
        const char* extension;
        const char* title;
    } expected[] = {
        {"DEF File (*.def)|*.def", "/work/", "NEW.def", "def", "Save this Plinthwork Definition as"},
        {"XML File (*.xml)|*.xml", "/work/", "NEW.xml", "xml", "Save the generated XML as"},
        {"DAT File (*.dat)|*.dat", "/dat/", "NEW.dat", "dat", "Compile the generated XML as DAT"},
    };
    ASSERT_EQ(prompts->asked.size(), 3);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(expected[k].title);
        const AskedQuestion& asked = prompts->asked[k];
        EXPECT_EQ(asked.kind, AskedQuestion::SaveFile);
        EXPECT_EQ(asked.record.filter, QString::fromUtf8(expected[k].filter));
        EXPECT_EQ(asked.record.initialDir, QString::fromUtf8(expected[k].folder));
        EXPECT_EQ(asked.record.fileName, QString::fromUtf8(expected[k].name));
        EXPECT_EQ(asked.record.defaultExt, QString::fromUtf8(expected[k].extension));
        EXPECT_EQ(asked.record.title, QString::fromUtf8(expected[k].title));
        EXPECT_EQ(asked.record.flags, 0x280006u);
    }
    // Cancelled: nothing written, and saving never moves the working folder.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    EXPECT_EQ(Settings().WorkingFolder, QStringLiteral("/work/"));
}

TEST(SuggestedFileName, RemovesOnlyBlanksAroundTheInternalName)
{
    editor::VehicleDefinition vehicle;
    vehicle.reset();
    const struct {
        const char* name;
        const char* suggested;
    } cases[] = {{"NEW     ", "NEW.def"}, {"  A B  ", "A B.def"}, {"\tTAB\t", "\tTAB\t.def"}, {"        ", ".def"}};
    for (const auto& c : cases) {
        vehicle.setText(QStringLiteral("txtInternalName"), QString::fromUtf8(c.name));
        EXPECT_EQ(editor::SuggestedFileName(vehicle, QStringLiteral("def")), QString::fromUtf8(c.suggested)) << c.name;
    }
}

TEST_F(MainCommandsTest, SaveDefinitionWritesTheDefinitionFile)
{
    vehicle.setText(QStringLiteral("txtInternalName"), QStringLiteral("SAVED   "));
    const QString file = path(QStringLiteral("saved.def"));
    // A longer old file shows that the save replaces the whole file and leaves none of its tail
    // behind.
    write(file, "older and longer than nothing");
    prompts->fileAnswers = {file};

    editor::RunSaveDefinitionAs(target);

    EXPECT_EQ(contents(file), editor::DefinitionFileBytes(vehicle));
}

TEST_F(MainCommandsTest, SaveXmlEndsEveryLineWithCrLf)
{
    // Every CR becomes CR LF and one more CR LF ends the file, so a page ending in CR gets an
    // empty last line and an empty page becomes a lone CR LF. The characters é and € are each
    // written as one byte, 0xE9 and 0x80.
    const struct {
        QString page;
        QByteArray bytes;
    } cases[] = {
        {QStringLiteral("a\rb\rc"), "a\r\nb\r\nc\r\n"},
        {QStringLiteral("a\rb\r"), "a\r\nb\r\n\r\n"},
        {QString(), "\r\n"},
        {QStringLiteral("caf\u00e9 \u20ac"), "caf\xe9 \x80\r\n"},
    };
    for (const auto& c : cases) {
        xmlBox.setText(c.page);
        const QString file = path(QStringLiteral("page.xml"));
        prompts->fileAnswers = {file};
        editor::RunSaveXMLAs(target);
        EXPECT_EQ(contents(file), c.bytes) << c.bytes.toStdString();
    }
}

TEST_F(MainCommandsTest, FailedSavesAreReportedAndKeepWhatStoodThere)
{
    // Writing stops short as on a full disk: the old definition must survive.
    const QString file = path(QStringLiteral("kept.def"));
    write(file, "the good old file");
    // A parent that is a file: nothing can be created below it.
    const QString notAFolder = path(QStringLiteral("plain"));
    write(notAFolder, "x");
    prompts->fileAnswers = {file, notAFolder + QStringLiteral("/new.xml")};
    prompts->messageAnswers = {platform::vbOK, platform::vbOK};

    {
        // The 64-byte limit covers only the definition save; the block ends before the XML save so
        // that one fails for its own reason.
        FileSizeLimit limit(64);
        editor::RunSaveDefinitionAs(target);
    }
    editor::RunSaveXMLAs(target);

    EXPECT_EQ(contents(file), QByteArray("the good old file"));
    // Hidden entries are listed too, so any extra file left by either failed save would show up
    // here.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({QStringLiteral("kept.def"), QStringLiteral("plain")}));
    EXPECT_EQ(contents(notAFolder), QByteArray("x"));
    ASSERT_EQ(prompts->asked.size(), 4);
    // The file dialogs sit at 0 and 2, and the message after each failed save sits at 1 and 3.
    for (int k : {1, 3}) {
        EXPECT_EQ(prompts->asked[k].kind, AskedQuestion::Message);
        EXPECT_EQ(prompts->asked[k].title, platform::ProgramDescription());
    }
    EXPECT_TRUE(prompts->asked[1].text.contains(file));
    EXPECT_TRUE(prompts->asked[1].text.contains(QStringLiteral("disk may be full")));
}

} // namespace
