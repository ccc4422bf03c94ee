#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/gui/open_with_dialog.h"
#include "platform/gui/shell.h"
#include "support/application_folders.h"
#include "support/scripted_prompts.h"

using platform::DesktopEntry;

namespace {

DesktopEntry application(const QString& id, const QString& name)
{
    DesktopEntry entry;
    entry.id = id;
    entry.name = name;
    return entry;
}

QStringList rowsOf(const QListWidget* list)
{
    QStringList rows;
    for (int row = 0; row < list->count(); ++row) {
        const QListWidgetItem* item = list->item(row);
        rows << (item->flags() & Qt::ItemIsSelectable ? "" : "# ") + item->text();
    }
    return rows;
}

struct OpenWithWindow : ::testing::Test {
    platform::ApplicationChoices choices{{application("xmled.desktop", "XML Editor")},
                                         {application("calc.desktop", "Calculator"),
                                          application("paint.desktop", "Paint")}};
    platform::OpenWithDialog dialog{"/tmp/docs/NEW.xml", choices, "Open With"};

    QPushButton* ok() const { return dialog.buttons()->button(QDialogButtonBox::Ok); }
    QListWidgetItem* row(const QString& text) const
    {
        return dialog.applicationList()->findItems(text, Qt::MatchExactly).value(0);
    }
};

TEST_F(OpenWithWindow, ListsTheProgramsForTheTypeFirstAndOffersTheClosest)
{
    EXPECT_EQ(dialog.windowTitle(), "Open With");
    EXPECT_TRUE(dialog.isModal());
    EXPECT_EQ(rowsOf(dialog.applicationList()), QStringList({"# Programs for this type of file", "XML Editor",
                                                             "# Other programs", "Calculator", "Paint"}));
    EXPECT_TRUE(row("XML Editor")->isSelected());
    EXPECT_TRUE(ok()->isEnabled());
    bool showsName = false;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        showsName = showsName || label->text() == "NEW.xml";
    EXPECT_TRUE(showsName);

    const platform::OpenWithDialog onlyOthers("/tmp/x.odd", {{}, choices.others}, "Open With");
    EXPECT_EQ(rowsOf(onlyOthers.applicationList()), QStringList({"Calculator", "Paint"}));
    EXPECT_TRUE(onlyOthers.applicationList()->selectedItems().isEmpty());
    EXPECT_FALSE(onlyOthers.buttons()->button(QDialogButtonBox::Ok)->isEnabled()) << "nothing chosen yet";
}

TEST_F(OpenWithWindow, OkGivesTheChosenProgramAndCancelNothing)
{
    dialog.applicationList()->setCurrentItem(row("Paint"));
    ok()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.choice().applicationId, "paint.desktop");
    EXPECT_EQ(dialog.choice().commandLine, "");

    platform::OpenWithDialog cancelled("/tmp/docs/NEW.xml", choices, "Open With");
    cancelled.buttons()->button(QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(cancelled.result(), QDialog::Rejected);
    EXPECT_EQ(cancelled.choice().applicationId, "");
    EXPECT_EQ(cancelled.choice().commandLine, "");
}

TEST_F(OpenWithWindow, ACommandOfTheUsersOwnTakesThePlaceOfTheList)
{
    QTest::keyClicks(dialog.commandField(), "myeditor --new");
    EXPECT_TRUE(dialog.applicationList()->selectedItems().isEmpty());
    dialog.applicationList()->setCurrentItem(row("Calculator"));
    EXPECT_EQ(dialog.commandField()->text(), "") << "picking from the list again";

    // A program found with Browse… stays one word of the command line, whatever its name holds.
    const QString odd = "/opt/My \"Tools\"/edit";
    ScriptedPromptsScope asked;
    asked->fileAnswers << "/usr/bin/edit" << odd;
    dialog.browseButton()->click();
    EXPECT_EQ(dialog.commandField()->text(), "/usr/bin/edit");
    dialog.browseButton()->click();
    ASSERT_EQ(asked->asked.size(), 2);
    EXPECT_EQ(asked->asked[0].kind, AskedQuestion::OpenFile);
    EXPECT_EQ(QProcess::splitCommand(dialog.commandField()->text()), QStringList({odd}));
    EXPECT_TRUE(dialog.applicationList()->selectedItems().isEmpty());
    ok()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.choice().applicationId, "");
    EXPECT_EQ(QProcess::splitCommand(dialog.choice().commandLine), QStringList({odd}));
}

// Answers the Open With question from a script and notes what it was asked.
struct ChoosingPrompts : ScriptedPrompts {
    QList<platform::ProgramChoice> programAnswers;
    QStringList askedFor;

    platform::ProgramChoice chooseProgram(QWidget*, const QString& file, const QString& title) override
    {
        askedFor << title + ": " + file;
        return programAnswers.isEmpty() ? platform::ProgramChoice{} : programAnswers.takeFirst();
    }
};

// A document with no program for it, and a listed application that writes down its working
// folder and the arguments it was started with, one record per start.
struct OpenWithChosenApplication : ApplicationFolders {
    EnvScope visual{"VISUAL", QByteArray()}; // Edit would start the user's editor instead
    ChoosingPrompts prompts;
    platform::Prompts* previous = platform::setPrompts(&prompts);
    QString document = root.filePath("docs/NEW.xml");
    QDir records{root.filePath("records")};
    QString work = root.filePath("work");

    void SetUp() override
    {
        ApplicationFolders::SetUp();
        ASSERT_TRUE(QDir().mkpath(work));
        ASSERT_TRUE(records.mkpath("."));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(document).path()));
        QFile doc(document);
        ASSERT_TRUE(doc.open(QIODevice::WriteOnly));
        doc.write("<object/>");
        // Written whole, then renamed, so that the test never reads half a record.
        writeProgram(root.filePath("apps/recorder"),
                     QStringLiteral("#!/bin/sh\n{ pwd; printf '%s\\n' \"$@\"; } > '%1/$$.tmp'\n"
                                    "/bin/mv '%1/$$.tmp' '%2/$$'\n")
                         .arg(root.path(), records.path())
                         .toUtf8());
        add(home, "recorder.desktop", "Recorder", "Path=" + work + "\n",
            "\"" + root.filePath("apps/recorder") + "\" --from-entry %u");
    }
    void TearDown() override { platform::setPrompts(previous); }

    QStringList startsSeen() const { return records.entryList(QDir::Files); }
    // What the one start so far wrote down.
    QStringList seen()
    {
        if (!QTest::qWaitFor([this] { return !startsSeen().isEmpty(); }, 5000))
            return {QStringLiteral("<not started>")};
        if (startsSeen().size() != 1)
            return {QStringLiteral("<started %1 times>").arg(startsSeen().size())};
        QFile f(records.filePath(startsSeen().constFirst()));
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
};

TEST_F(OpenWithChosenApplication, StartsItOnTheDocumentInItsWorkingFolder)
{
    for (const char* verb : {"Open", "Edit"}) {
        for (const QString& name : startsSeen())
            records.remove(name);
        prompts.programAnswers << platform::ProgramChoice{"recorder.desktop", QString()};
        EXPECT_EQ(platform::ShellOpenDocument(verb, document), 0) << verb;
        EXPECT_EQ(prompts.askedFor.takeFirst(), "Open With: " + document) << verb;
        EXPECT_EQ(seen(), QStringList({work, "--from-entry", QUrl::fromLocalFile(document).toString()})) << verb;
    }
}

TEST_F(OpenWithChosenApplication, CancelOrAVanishedApplicationStartsNothing)
{
    // The last answer starts the application once, so that the test has something to wait for.
    prompts.programAnswers << platform::ProgramChoice{} << platform::ProgramChoice{"gone.desktop", QString()}
                           << platform::ProgramChoice{"recorder.desktop", QString()};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(platform::ShellOpenDocument("open", document), 0);
    EXPECT_EQ(prompts.askedFor.size(), 3);
    EXPECT_EQ(seen().value(0), work) << "started only by the last answer";
}

} // namespace
