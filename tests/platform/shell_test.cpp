#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include "platform/gui/shell.h"
#include "support/env_scope.h"
#include "support/scripted_prompts.h"

namespace {

TEST(GetTempFolder, IsAPrivateFolderBelowTheSystemsAndEmptyWithoutOne)
{
    const QString folder = platform::GetTempFolder();
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_TRUE(folder.endsWith(QDir::separator()));
    EXPECT_TRUE(QFileInfo(folder).isDir());

    QTemporaryDir dir;
    const QString own = QDir(dir.path()).filePath(QStringLiteral("plinthwork-%1").arg(getuid()));
    {
        EnvScope tmp("TMPDIR", QFile::encodeName(dir.path() + "/"));
        EXPECT_EQ(platform::GetTempFolder(), QDir::toNativeSeparators(own) + QDir::separator());
        EXPECT_EQ(QFileInfo(own).permissions() & (QFile::ReadGroup | QFile::WriteOther | QFile::ReadOther), 0);
        EXPECT_EQ(platform::GetTempFolder(), QDir::toNativeSeparators(own) + QDir::separator()) << "reused";
    }
    {
        EnvScope tmp("TMPDIR", QFile::encodeName(dir.path() + "/missing"));
        EXPECT_EQ(platform::GetTempFolder(), "");
    }
}

TEST(GetTempFolder, RefusesAFolderSomeoneElseCouldWriteTo)
{
    QTemporaryDir dir, elsewhere;
    const QString own = QDir(dir.path()).filePath(QStringLiteral("plinthwork-%1").arg(getuid()));
    EnvScope tmp("TMPDIR", QFile::encodeName(dir.path()));
    ASSERT_TRUE(QFile::link(elsewhere.path(), own));
    EXPECT_EQ(platform::GetTempFolder(), "") << "a link planted at our name";
    QFile::remove(own);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QFileInfo(own).fileName()));
    QFile::setPermissions(own, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                   QFile::ExeOther | QFile::WriteOther);
    EXPECT_EQ(platform::GetTempFolder(), "") << "a folder others can write to";
}

TEST(MakeComboEditReadOnly, StopsTypingButNotChoosing)
{
    QComboBox editable;
    editable.setEditable(true);
    editable.addItems({"Steam", "Diesel", "Electric"});
    editable.show();
    EXPECT_NE(platform::MakeComboEditReadOnly(&editable), 0);
    EXPECT_TRUE(editable.lineEdit()->isReadOnly());
    QTest::keyClicks(editable.lineEdit(), "Mag");
    QTest::keyClick(editable.lineEdit(), Qt::Key_Return);
    EXPECT_EQ(editable.currentText(), "Steam");
    EXPECT_EQ(editable.count(), 3);
    editable.setCurrentIndex(2);
    EXPECT_EQ(editable.currentText(), "Electric");

    QComboBox dropDownList;
    EXPECT_EQ(platform::MakeComboEditReadOnly(&dropDownList), 0);
    EXPECT_EQ(platform::MakeComboEditReadOnly(nullptr), 0);
}

TEST(SetDialogViewMode, KeepsTheLastMode)
{
    platform::SetDialogViewMode(platform::DialogViewThumbnails);
    EXPECT_EQ(platform::DialogViewMode(), 0x702D);
    platform::SetDialogViewMode(0);
    EXPECT_EQ(platform::DialogViewMode(), 0);
}

TEST(SuppressCrashDialog, LeavesNoCoreAndNoDumpableProcess)
{
    // In a child process: the change lasts for the rest of the process that makes it.
    EXPECT_EXIT(
        {
            platform::SuppressCrashDialog();
            rlimit core{};
            getrlimit(RLIMIT_CORE, &core);
            _exit(core.rlim_cur == 0 && prctl(PR_GET_DUMPABLE) == 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// A document and a stand-in program that writes down the arguments it was started with.
struct OpenDocument : ::testing::Test {
    QTemporaryDir dir;
    QString document;
    QString program;
    QString record;
    // No desktop opener can be found, and no editor is set, unless a test sets one.
    EnvScope path{"PATH", QFile::encodeName(QDir(QDir::tempPath()).filePath("plinthwork-no-such-folder"))};
    EnvScope visual{"VISUAL", QByteArray()};
    EnvScope editor{"EDITOR", QByteArray()};

    void SetUp() override
    {
        document = dir.filePath("NEW.xml");
        record = dir.filePath("args.txt");
        program = dir.filePath("fake program.sh");
        QFile doc(document);
        ASSERT_TRUE(doc.open(QIODevice::WriteOnly));
        doc.write("<object/>");
        doc.close();
        QFile script(program);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // Written whole, then renamed, so that the test never reads half a record; a record already
        // there is kept, so the first start made is the one recorded. The tests run with an empty
        // PATH: only shell builtins and absolute paths work.
        const QString partial = dir.filePath("args.tmp");
        script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\n/bin/mv -n '%1' '%2'\n")
                         .arg(partial, record)
                         .toUtf8());
        script.close();
        script.setPermissions(script.permissions() | QFile::ExeOwner);
    }

    QString quoted(const QString& path) const { return QLatin1Char('"') + path + QLatin1Char('"'); }

    QStringList argumentsSeen()
    {
        if (!QTest::qWaitFor([this] { return QFile::exists(record); }, 5000))
            return {QStringLiteral("<not started>")};
        QFile f(record);
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
};

TEST_F(OpenDocument, EditStartsTheUsersEditorWithTheFileAsOneArgument)
{
    EnvScope editorUnused("EDITOR", "false");
    EnvScope visualSet("VISUAL", QFile::encodeName(quoted(program) + " --wait"));
    ScriptedPromptsScope asked;
    EXPECT_GT(platform::ShellOpenDocument("Edit", document), 32);
    EXPECT_EQ(argumentsSeen(), QStringList({"--wait", document}));
    EXPECT_TRUE(asked->asked.isEmpty());
}

TEST_F(OpenDocument, WithoutAProgramForTheFileTheUserChoosesOne)
{
    for (const char* verb : {"open", "edit", "print"}) {
        QFile::remove(record);
        ScriptedPromptsScope asked;
        asked->inputAnswers << quoted(program) + " -x";
        EXPECT_EQ(platform::ShellOpenDocument(verb, document), 0) << verb;
        ASSERT_EQ(asked->asked.size(), 1) << verb;
        EXPECT_EQ(asked->asked[0].kind, AskedQuestion::Input);
        EXPECT_TRUE(asked->asked[0].text.contains("NEW.xml")) << asked->asked[0].text.toStdString();
        EXPECT_EQ(argumentsSeen(), QStringList({"-x", document})) << verb;
    }
}

TEST_F(OpenDocument, CancellingTheChoiceOrAMissingFileStartsNothing)
{
    // The user's editor is the stand-in, so that a start where none belongs would reach it.
    EnvScope visualSet("VISUAL", QFile::encodeName(quoted(program)));
    ScriptedPromptsScope asked;
    asked->inputAnswers << QString();
    EXPECT_EQ(platform::ShellOpenDocument("open", document), 0);
    const QString missing = dir.filePath("manual.pdf");
    EXPECT_EQ(platform::ShellOpenDocument("open", missing), 2);
    EXPECT_EQ(platform::ShellOpenDocument("edit", missing), 2);
    EXPECT_EQ(asked->asked.size(), 1);
    // Nothing was started if the start made now is the first one recorded: one made above would
    // have been started before it.
    EXPECT_GT(platform::ShellOpenDocument("edit", document), 32);
    EXPECT_EQ(argumentsSeen(), QStringList({document}));
}

} // namespace
