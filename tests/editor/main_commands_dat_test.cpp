#include <QFileInfo>

#include <sys/stat.h>

#include "app/editor/outside_compiler.h"
#include "main_commands_fixture.h"
#include "platform/program_info.h"
#include "platform/gui/shell.h"
#include "support/deadline.h"

using editor::Settings;

namespace {

// Stand-ins for the outside compiler. Each notes its arguments beside itself; the working one
// writes the object file next to its input, holding the input's bytes.
const QByteArray kCompilerThatWorks = "#!/bin/sh\n"
                                      "printf '%s\\n' \"$#\" \"$@\" > \"$(dirname \"$0\")/arguments\"\n"
                                      "cp \"$1\" \"${1%.xml}.dat\"\n";
const QByteArray kCompilerThatFails = "#!/bin/sh\n"
                                      "printf '%s\\n' \"$#\" \"$@\" > \"$(dirname \"$0\")/arguments\"\n"
                                      "exit 3\n";

// A program folder with (or without) a stand-in compiler, and a temporary folder of the test's own.
class SaveDatTest : public MainCommandsTest {
protected:
    SaveDatTest()
    {
        QDir().mkpath(programFolder());
        QDir().mkpath(systemTempFolder());
        target.programFolder = programFolder();
        savedTmpDir_ = qgetenv("TMPDIR");
        qputenv("TMPDIR", systemTempFolder().toLocal8Bit());
        QDir().mkpath(tempFolder());
    }
    ~SaveDatTest() override { qputenv("TMPDIR", savedTmpDir_); }

    QString programFolder() const { return path(QStringLiteral("program/")); }
    QString systemTempFolder() const { return path(QStringLiteral("temp/")); }
    // The program's own folder below the system's, which only this user may enter.
    QString tempFolder() const { return systemTempFolder() + QStringLiteral("plinthwork-%1/").arg(getuid()); }
    QString destination() const { return path(QStringLiteral("out/MYLOCO.dat")); }

    void installCompiler(const QByteArray& script)
    {
        const QString file = programFolder() + QStringLiteral("datsmith");
        write(file, script);
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    QStringList compilerArguments() const
    {
        return QString::fromLocal8Bit(contents(programFolder() + QStringLiteral("arguments"))).split('\n');
    }
    QStringList tempFiles() const
    {
        return QDir(tempFolder()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    void compileTo(const QString& file)
    {
        prompts->fileAnswers = {file};
        editor::RunSaveDATAs(target);
    }

    QByteArray savedTmpDir_;
};

TEST_F(SaveDatTest, CompiledObjectFileReplacesTheTarget)
{
    installCompiler(kCompilerThatWorks);
    QDir().mkpath(path(QStringLiteral("out")));
    write(destination(), "older object file");
    ASSERT_EQ(platform::GetTempFolder(), tempFolder());

    for (const QString& page : {QStringLiteral("<a>\r<b/>\r</a>\r"), QString()}) {
        xmlBox.setText(page);
        compileTo(destination());
        // The page went to the compiler unchanged, with one CR LF after it.
        EXPECT_EQ(contents(destination()), page.toLatin1() + "\r\n");
        EXPECT_EQ(compilerArguments(), QStringList({QStringLiteral("1"), tempFolder() + QStringLiteral("MYLOCO.xml"),
                                                    QString()}));
        EXPECT_TRUE(tempFiles().isEmpty()) << tempFiles().join(QLatin1Char(' ')).toStdString();
    }
}

TEST_F(SaveDatTest, WithoutAnObjectFileTheTargetStays)
{
    installCompiler(kCompilerThatFails);
    QDir().mkpath(path(QStringLiteral("out")));
    write(destination(), "older object file");
    // Left over from an earlier run: it must not pass for this run's result.
    write(tempFolder() + QStringLiteral("MYLOCO.dat"), "stale object file");

    compileTo(destination());

    EXPECT_EQ(compilerArguments().value(1), tempFolder() + QStringLiteral("MYLOCO.xml"));
    EXPECT_EQ(contents(destination()), QByteArray("older object file"));
    EXPECT_TRUE(tempFiles().isEmpty()) << tempFiles().join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(prompts->asked.size(), 1); // only the dialog: the compiler speaks for itself
}

TEST_F(SaveDatTest, ATargetInTheTemporaryFolderIsReplacedOnlyByANewObjectFile)
{
    const QString inPlace = tempFolder() + QStringLiteral("MYLOCO.dat");
    write(inPlace, "older object file");
    xmlBox.setText(QStringLiteral("<a/>"));

    installCompiler(kCompilerThatFails);
    compileTo(inPlace);
    EXPECT_EQ(contents(inPlace), QByteArray("older object file"));

    installCompiler(kCompilerThatWorks);
    compileTo(inPlace);
    EXPECT_EQ(contents(inPlace), QByteArray("<a/>\r\n"));
    EXPECT_EQ(tempFiles(), QStringList({QStringLiteral("MYLOCO.dat")}));
}

TEST_F(SaveDatTest, MissingCompilerIsReportedAndItsInputRemoved)
{
    QDir().mkpath(path(QStringLiteral("out")));
    write(destination(), "older object file");
    prompts->messageAnswers = {platform::vbOK};

    compileTo(destination());

    EXPECT_EQ(contents(destination()), QByteArray("older object file"));
    EXPECT_TRUE(tempFiles().isEmpty()) << tempFiles().join(QLatin1Char(' ')).toStdString();
    ASSERT_EQ(prompts->asked.size(), 2);
    EXPECT_EQ(prompts->asked[1].kind, AskedQuestion::Message);
    EXPECT_EQ(prompts->asked[1].title, platform::ProgramDescription());
    EXPECT_TRUE(prompts->asked[1].text.contains(programFolder() + QStringLiteral("datsmith")));
}

TEST_F(SaveDatTest, ALinkPlantedUnderTheInputNameIsNotWrittenThrough)
{
    installCompiler(kCompilerThatWorks);
    QDir().mkpath(path(QStringLiteral("out")));
    const QString victim = path(QStringLiteral("victim"));
    write(victim, "precious");
    ASSERT_TRUE(QFile::link(victim, tempFolder() + QStringLiteral("MYLOCO.xml")));
    xmlBox.setText(QStringLiteral("<a/>"));

    compileTo(destination());

    EXPECT_EQ(contents(victim), QByteArray("precious"));
    EXPECT_EQ(contents(destination()), QByteArray("<a/>\r\n"));
}

TEST_F(SaveDatTest, AnObjectFileThatCannotBeMovedIsReportedAndTheTargetStays)
{
    installCompiler(kCompilerThatWorks);
    // The chosen folder is a file: nothing can be put below it.
    write(path(QStringLiteral("out")), "not a folder");
    prompts->messageAnswers = {platform::vbOK};

    compileTo(destination());

    EXPECT_EQ(contents(path(QStringLiteral("out"))), QByteArray("not a folder"));
    ASSERT_EQ(prompts->asked.size(), 2);
    EXPECT_TRUE(prompts->asked[1].text.contains(destination()));
    EXPECT_EQ(tempFiles(), QStringList({QStringLiteral("MYLOCO.dat")})); // still there for the user
}

// What the compiler leaves under the object file's name is moved only when it is a regular file: a
// FIFO, or a link to one or to a device, is no object file, and the target stays as it was.
TEST_F(SaveDatTest, AnObjectFileThatIsNoRegularFileIsLeftAlone)
{
    const QByteArray compilers[] = {
        "#!/bin/sh\nmkfifo \"${1%.xml}.dat\"\n",
        "#!/bin/sh\nmkfifo \"${1%.xml}.fifo\" && ln -s \"${1%.xml}.fifo\" \"${1%.xml}.dat\"\n",
        "#!/bin/sh\nln -s /dev/zero \"${1%.xml}.dat\"\n",
    };
    QDir().mkpath(path(QStringLiteral("out")));
    for (const QByteArray& compiler : compilers) {
        installCompiler(compiler);
        write(destination(), "older object file");
        {
            const Deadline deadline("Save DAT As", std::chrono::seconds(10));
            compileTo(destination());
        }
        EXPECT_TRUE(QFileInfo(destination()).isFile()) << compiler.constData();
        EXPECT_FALSE(QFileInfo(destination()).isSymLink()) << compiler.constData();
        EXPECT_EQ(contents(destination()), QByteArray("older object file")) << compiler.constData();
        EXPECT_EQ(prompts->asked.size(), 1) << compiler.constData(); // only the dialog
        prompts->asked.clear();
    }
}

// The temporary folder is often a file system of its own: the move then copies the file.
TEST(MoveObjectFile, AcrossFileSystemsReplacesTheTargetAndRemovesTheSource)
{
    QTemporaryDir here;
    const QString shm = QStringLiteral("/dev/shm");
    struct stat a{}, b{};
    if (::stat(QFile::encodeName(here.path()).constData(), &a) != 0 ||
        ::stat(QFile::encodeName(shm).constData(), &b) != 0 || a.st_dev == b.st_dev)
        GTEST_SKIP() << "no second file system to move across";
    QTemporaryDir there(shm + QStringLiteral("/move-XXXXXX"));
    ASSERT_TRUE(there.isValid());
    const QString from = there.path() + QStringLiteral("/LOCO.dat");
    const QString to = here.path() + QStringLiteral("/LOCO.dat");
    for (const auto& [file, bytes] : {std::pair{from, QByteArray("new")}, std::pair{to, QByteArray("old")}}) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QString error;
    ASSERT_TRUE(editor::MoveObjectFile(from, to, &error)) << error.toStdString();

    QFile moved(to);
    ASSERT_TRUE(moved.open(QIODevice::ReadOnly));
    EXPECT_EQ(moved.readAll(), QByteArray("new"));
    EXPECT_FALSE(QFileInfo::exists(from));
    EXPECT_EQ(QDir(here.path()).entryList(QDir::Files | QDir::Hidden), QStringList({QStringLiteral("LOCO.dat")}));

    // A name that has come to lead to a FIFO is not copied: that would wait for a writer for good.
    ASSERT_EQ(::mkfifo(QFile::encodeName(from).constData(), 0600), 0);
    {
        const Deadline deadline("a move of a FIFO", std::chrono::seconds(10));
        EXPECT_FALSE(editor::MoveObjectFile(from, to, &error));
    }
    EXPECT_FALSE(error.isEmpty());
    QFile kept(to);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("new"));
}

} // namespace
