#include <QApplication>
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

#include "platform/gui/open_with_dialog.h"
#include "platform/gui/shell.h"
#include "platform/program_start.h"
#include "support/env_scope.h"
#include "support/program_recorder.h"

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

// A document and a stand-in program.
struct OpenDocument : ::testing::Test {
    QTemporaryDir dir, bin;
    QString document = dir.filePath("NEW.xml");
    ProgramRecorder program{"fake program.sh"};
    // The only program on the search path is a stand-in terminal: no desktop opener can be found, and
    // no editor is set, unless a test sets one.
    EnvScope path{"PATH", QFile::encodeName(bin.path())};
    EnvScope visual{"VISUAL", QByteArray()};
    EnvScope editor{"EDITOR", QByteArray()};

    void SetUp() override
    {
        QFile doc(document);
        ASSERT_TRUE(doc.open(QIODevice::WriteOnly));
        doc.write("<object/>");
        // A copy, not a link: a link would be the same program, which the desktop's xterm entry names.
        ASSERT_TRUE(QFile::copy(program.path(), QDir(bin.path()).filePath("xterm")));
    }
};

TEST_F(OpenDocument, AMissingFileStartsNothing)
{
    // The user's editor is the stand-in, so that a start where none belongs would reach it.
    EnvScope visualSet("VISUAL", QFile::encodeName(platform::commandWord(program.path())));
    const QString missing = dir.filePath("manual.pdf");
    for (const char* verb : {"open", "edit", "print"})
        EXPECT_EQ(platform::ShellOpenDocument(verb, missing), 2) << verb;
    EXPECT_EQ(platform::ShellOpenDocument("open", QString()), 2);
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<platform::OpenWithDialog*>(window), nullptr) << "an Open With window";
    // Nothing was started if the start made now is the only one recorded: the editor, in the terminal.
    EXPECT_GT(platform::ShellOpenDocument("edit", document), 32);
    EXPECT_EQ(program.seen().mid(1), QStringList({"-e", program.path(), document}));
}

} // namespace
