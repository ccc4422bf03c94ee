#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <gtest/gtest.h>

#include "platform/gui/open_with_dialog.h"
#include "support/list_rows.h"
#include "support/open_watch.h"
#include "support/open_with_parts.h"
#include "support/program_recorder.h"
#include "support/scripted_prompts.h"
#include "support/waiting_fifo_writer.h"

#include <sys/stat.h>

using platform::Application;

namespace {

// The window over a list of its own, for a document in a temporary folder.
struct OpenWithWindow : ::testing::Test {
    QTemporaryDir dir;
    QString document = dir.filePath("NEW.xml");
    platform::ApplicationChoices choices{{{"xmled.desktop", "XML Editor", ""}},
                                         {{"calc.desktop", "Calculator", "accessories-calculator"},
                                          {"gone.desktop", "Paint", "/no/such/icon.png"}}};
    platform::OpenWithDialog dialog{document, choices};
    ScriptedPromptsScope asked;

    void SetUp() override
    {
        QFile doc(document);
        ASSERT_TRUE(doc.open(QIODevice::WriteOnly));
        doc.write("<object/>");
    }

    QPushButton* ok() const { return dialogButton(dialog, QDialogButtonBox::Ok); }
    QListWidgetItem* row(const QString& text) const
    {
        return applicationList(dialog)->findItems(text, Qt::MatchExactly).value(0);
    }
};

TEST_F(OpenWithWindow, ListsTheProgramsForTheTypeFirstAndLeavesTheProgramUsable)
{
    EXPECT_EQ(dialog.windowTitle(), "Open With");
    EXPECT_FALSE(dialog.isModal());
    EXPECT_EQ(dialog.windowModality(), Qt::NonModal);
    EXPECT_EQ(rowsOf(applicationList(dialog)), QStringList({"# Programs for this type of file", "XML Editor",
                                                             "# Other programs", "Calculator", "Paint"}));
    EXPECT_TRUE(row("XML Editor")->isSelected());
    EXPECT_TRUE(ok()->isEnabled());
    bool showsName = false;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        showsName = showsName || label->text() == "NEW.xml";
    EXPECT_TRUE(showsName);

    const platform::OpenWithDialog onlyOthers("/tmp/x.odd", {{}, choices.others});
    EXPECT_EQ(rowsOf(applicationList(onlyOthers)), QStringList({"Calculator", "Paint"}));
    EXPECT_TRUE(applicationList(onlyOthers)->selectedItems().isEmpty());
    EXPECT_FALSE(dialogButton(onlyOthers, QDialogButtonBox::Ok)->isEnabled()) << "nothing chosen yet";
}

// Every text of the window, its title too, is in the user's language where a translation has it.
TEST(OpenWithWindows, TheTitleAndTextsAreTranslated)
{
    struct German : QTranslator {
        QString translate(const char* context, const char* source, const char*, int) const override
        {
            static const QHash<QString, QString> words{{"Open With", "Öffnen mit"}, {"&Browse…", "&Durchsuchen…"}};
            return QLatin1String(context) == "platform::OpenWithDialog" ? words.value(source) : QString();
        }
        bool isEmpty() const override { return false; }
    } german;
    QCoreApplication::installTranslator(&german);
    const platform::OpenWithDialog dialog("/tmp/NEW.xml", {});
    QCoreApplication::removeTranslator(&german);
    EXPECT_EQ(dialog.windowTitle(), "Öffnen mit");
    EXPECT_EQ(browseButton(dialog)->text(), "&Durchsuchen…");
}

TEST_F(OpenWithWindow, ACommandOfTheUsersOwnTakesThePlaceOfTheList)
{
    QTest::keyClicks(commandField(dialog), "myeditor --new");
    EXPECT_TRUE(applicationList(dialog)->selectedItems().isEmpty());
    applicationList(dialog)->setCurrentItem(row("Calculator"));
    EXPECT_EQ(commandField(dialog)->text(), "") << "picking from the list again";

    // A program found with Browse… starts whatever its name holds, with the document as one argument.
    const ProgramRecorder odd("My \"Tools\" it's 100% edit");
    asked->fileAnswers << "/usr/bin/edit" << odd.path();
    browseButton(dialog)->click();
    EXPECT_EQ(commandField(dialog)->text(), "'/usr/bin/edit'");
    browseButton(dialog)->click();
    ASSERT_EQ(asked->asked.size(), 2);
    EXPECT_EQ(asked->asked[0].kind, AskedQuestion::OpenFile);
    EXPECT_TRUE(applicationList(dialog)->selectedItems().isEmpty());
    dialog.show();
    ok()->click();
    EXPECT_EQ(odd.seen().mid(1), QStringList({document}));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(asked->asked.size(), 2) << "nothing reported";
}

// A program that cannot be started is reported over the window, which stays for another choice.
TEST_F(OpenWithWindow, AProgramThatDoesNotStartIsReportedAndTheWindowStays)
{
    const ProgramRecorder recorder;
    const struct {
        const char* command; // empty: the list's "Paint", uninstalled since the list was made
        const char* reason;
    } cases[] = {
        {"/no/such/program --new", "There is no program \"/no/such/program\"."},
        {"noSuchProgramAnywhere", "There is no program \"noSuchProgramAnywhere\"."},
        {"", "The application \"gone.desktop\" is no longer installed."},
    };
    dialog.show();
    for (const auto& c : cases) {
        asked->asked.clear();
        asked->messageAnswers << platform::vbOK;
        commandField(dialog)->setText(c.command);
        if (!*c.command)
            applicationList(dialog)->setCurrentItem(row("Paint"));
        ok()->click();
        ASSERT_EQ(asked->asked.size(), 1) << c.reason;
        const QString program = *c.command ? c.command : "Paint";
        EXPECT_EQ(asked->asked[0].text,
                  "\"" + program + "\" could not be started to open \"NEW.xml\".\n\n" + c.reason);
        EXPECT_EQ(asked->asked[0].style, platform::vbExclamation);
        EXPECT_TRUE(dialog.isVisible()) << c.reason;
    }
    commandField(dialog)->setText("'" + recorder.path() + "' --new");
    ok()->click();
    EXPECT_EQ(recorder.seen().mid(1), QStringList({"--new", document}));
    EXPECT_FALSE(dialog.isVisible());
}

TEST(OpenWithWindows, ShowForOpensAWindowOfItsOwnThatGoesWhenClosed)
{
    ScriptedPromptsScope asked;
    QPointer<platform::OpenWithDialog> window = platform::OpenWithDialog::showFor("/tmp/NEW.xml", QString());
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->parentWidget(), nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(window->file(), "/tmp/NEW.xml");
    dialogButton(*window, QDialogButtonBox::Cancel)->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, 1000)) << "the window goes";
}

} // namespace

// An entry's icon file is read only when it is a regular file: a FIFO named as an icon (or a link
// to one) is never opened, so a writer waiting on it stays waiting.
TEST(OpenWithWindows, IconFilesAreReadOnlyWhenTheyAreRegularFiles)
{
    QTemporaryDir dir;
    const QString picture = dir.filePath("red.png");
    QImage red(48, 48, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(picture));
    const QString fifo = dir.filePath("icon.png");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString link = dir.filePath("link.png");
    ASSERT_TRUE(QFile::link(fifo, link));

    OpenWatch watch(fifo);
    ASSERT_TRUE(watch.valid());
    const WaitingFifoWriter writer(fifo);
    const platform::OpenWithDialog dialog(dir.filePath("NEW.xml"),
                                          {{}, {{"red.desktop", "Red", picture},
                                                {"fifo.desktop", "Fifo", fifo},
                                                {"link.desktop", "Link", link}}});
    const auto iconOf = [&dialog](const char* name) {
        return applicationList(dialog)->findItems(name, Qt::MatchExactly).value(0)->icon();
    };
    EXPECT_EQ(iconOf("Red").pixmap(24).toImage().pixelColor(12, 12), QColor(Qt::red));
    EXPECT_FALSE(iconOf("Fifo").isNull()) << "the program's own icon stands in";
    EXPECT_FALSE(iconOf("Link").isNull());
    EXPECT_FALSE(watch.opened());
    EXPECT_FALSE(writer.released());
}
