#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/settings_store.h"
#include "second_program.h"

using namespace platform;

namespace {

// The lock of the store's saves, taken here as another program would take it: a descriptor of the
// lock file holding it, or -1 when it is not free.
int holdSaveLock(const QString& lockPath)
{
    const int fd = ::open(QFile::encodeName(lockPath).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Points the store at a file in a fresh temporary folder for one test.
class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        path_ = dir_.filePath(QStringLiteral("sub/user-settings.txt"));
        qputenv(kSettingsStoreVariable, QFile::encodeName(path_));
    }
    void TearDown() override { qunsetenv(kSettingsStoreVariable); }
    QByteArray fileBytes() const
    {
        QFile f(path_);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void writeFile(const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path_).absolutePath());
        QFile f(path_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QTemporaryDir dir_;
    QString path_;
};

TEST_F(SettingsStoreTest, NamesAreComparedWithoutCaseAndAValueIsReplacedInPlace)
{
    EXPECT_EQ(GetSetting("Norvane", "Lumarch", "LastScreenshot", "none"), "none");
    ASSERT_TRUE(SaveSetting("Norvane", "Lumarch", "LastScreenShot", "5"));
    EXPECT_EQ(GetSetting("norvane", "LUMARCH", "LastScreenshot"), "5");
    ASSERT_TRUE(SaveSetting("NORVANE", "lumarch", "lastscreenshot", "6"));
    EXPECT_EQ(GetSetting("Norvane", "Lumarch", "LastScreenShot"), "6");
    // One setting, under the names it was first stored with.
    const SettingsStoreText text = ParseSettingsStore(fileBytes());
    ASSERT_EQ(text.settings().size(), 1);
    EXPECT_EQ(text.settings()[0].key, "LastScreenShot");
    EXPECT_EQ(text.settings()[0].value, "6");
    EXPECT_EQ(GetSetting("Norvane", "Other", "LastScreenShot", "d"), "d");
    // Names that differ only where the tabs between them fall are different settings.
    ASSERT_TRUE(SaveSetting("a\tb", "c", "d", "1"));
    ASSERT_TRUE(SaveSetting("a", "b\tc", "d", "2"));
    EXPECT_EQ(GetSetting("A\tB", "C", "D"), "1");
    EXPECT_EQ(GetSetting("A", "B\tC", "D"), "2");
}

TEST_F(SettingsStoreTest, AnyTextSurvivesTheFile)
{
    const QString awkward = QStringLiteral("a\tb\\n\nc\r\xe9\u20ac #");
    ASSERT_TRUE(SaveSetting(awkward, "#section", "k=1", awkward));
    EXPECT_EQ(GetSetting(awkward, "#SECTION", "K=1"), awkward);
    EXPECT_EQ(ParseSettingsStore(fileBytes()).settings().size(), 1);
}

TEST_F(SettingsStoreTest, LinesThatAreNotSettingsStayByteForByteWhereTheyStood)
{
    // A comment, a damaged line, one in Windows-1252 (not UTF-8) with a carriage return, an escape
    // that is not ours, an empty line, and a later line for a setting that stands earlier.
    writeFile("# mine\nA\tB\tC\t1\nbroken line\nCaf\xe9\tB\tC\t9\r\nbad\\escape\tB\tC\t2\n\na\tb\tc\t3\n");
    EXPECT_EQ(GetSetting("a", "b", "c"), "3");
    EXPECT_EQ(GetSetting("Caf\u00e9", "B", "C", "none"), "none");
    ASSERT_TRUE(SaveSetting("A", "B", "D", "2"));
    ASSERT_TRUE(SaveSetting("A", "B", "C", "4"));
    EXPECT_EQ(fileBytes(), QByteArray("# mine\nA\tB\tC\t4\nbroken line\nCaf\xe9\tB\tC\t9\r\nbad\\escape\tB\tC\t2\n\n"
                                      "A\tB\tD\t2\n"));
}

TEST_F(SettingsStoreTest, AFileTooLargeToBeOursIsNeitherReadNorReplaced)
{
    QByteArray big(5 * 1024 * 1024, 'x');
    big.prepend("A\tB\tC\t1\n");
    writeFile(big);
    EXPECT_EQ(GetSetting("A", "B", "C", "default"), "default");
    EXPECT_FALSE(SaveSetting("A", "B", "C", "2"));
    EXPECT_EQ(fileBytes().size(), big.size());
}

TEST_F(SettingsStoreTest, OnlyARegularFileIsReadOrReplaced)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path_).absolutePath()));
    const QByteArray name = QFile::encodeName(path_);
    // A FIFO would block the first read until some program writes into it.
    const struct {
        const char* what;
        bool (*make)(const QByteArray&);
        bool (*stillThere)(const QFileInfo&);
    } cases[] = {
        {"fifo", [](const QByteArray& n) { return ::mkfifo(n.constData(), 0600) == 0; },
         [](const QFileInfo& i) { return !i.isFile() && !i.isDir() && i.exists(); }},
        {"folder", [](const QByteArray& n) { return ::mkdir(n.constData(), 0700) == 0; },
         [](const QFileInfo& i) { return i.isDir(); }},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.make(name)) << c.what;
        EXPECT_EQ(GetSetting("A", "B", "C", "default"), "default") << c.what;
        EXPECT_FALSE(SaveSetting("A", "B", "C", "2")) << c.what;
        EXPECT_FALSE(UpdateSetting("A", "B", "C", "0", [](const QString& v) { return v + '1'; })) << c.what;
        EXPECT_TRUE(c.stillThere(QFileInfo(path_))) << c.what;
        ::unlink(name.constData());
        ::rmdir(name.constData());
    }
}

TEST_F(SettingsStoreTest, UpdateReadsAndStoresInOneStep)
{
    const auto increment = [](const QString& v) { return QString::number(v.toInt() + 1); };
    EXPECT_EQ(UpdateSetting("A", "B", "N", "7", increment), "7");
    EXPECT_EQ(UpdateSetting("a", "b", "n", "7", increment), "8");
    EXPECT_EQ(GetSetting("A", "B", "N"), "9");
}

// A screenshot counter is saved for every frame of an export, often with the value it already has:
// such a save leaves the file as it stands (the same file, not a copy put in its place).
TEST_F(SettingsStoreTest, AnUndurableSaveThatChangesNothingLeavesTheFileAlone)
{
    const auto inode = [this] {
        struct stat info {};
        return ::stat(QFile::encodeName(path_).constData(), &info) == 0 ? info.st_ino : ino_t(0);
    };
    writeFile("A\tB\tC\t0\nA\tB\tC\t1\n");
    // The value stays, but the line that the later one replaced goes: the file changes.
    const ino_t original = inode();
    ASSERT_TRUE(SaveSetting("A", "B", "C", "1", SaveDurability::Undurable));
    const QByteArray written = fileBytes();
    EXPECT_EQ(written, "A\tB\tC\t1\n");
    const ino_t first = inode();
    EXPECT_NE(first, original);
    ASSERT_TRUE(SaveSetting("a", "b", "c", "1", SaveDurability::Undurable));
    EXPECT_EQ(inode(), first);
    EXPECT_EQ(UpdateSetting("A", "B", "C", "0", [](const QString& v) { return v; }, SaveDurability::Undurable), "1");
    EXPECT_EQ(inode(), first);
    EXPECT_EQ(fileBytes(), written);
    ASSERT_TRUE(SaveSetting("A", "B", "C", "2", SaveDurability::Undurable));
    EXPECT_NE(inode(), first);
    EXPECT_EQ(GetSetting("A", "B", "C"), "2");
}

// Two programs each save 300 settings of their own into one store at the same time: every one of
// the 600 is there afterwards.
TEST_F(SettingsStoreTest, ProgramsSavingAtOnceKeepEachOthersSettings)
{
    constexpr int kEach = 300;
    if (!secondProgramRole().isEmpty()) {
        const QStringList role = secondProgramRole().split(QLatin1Char('\n'));
        qputenv(kSettingsStoreVariable, QFile::encodeName(role[0]));
        arriveAndWait(role[1], role[2]);
        for (int n = 0; n < kEach; ++n)
            ASSERT_TRUE(SaveSetting("App", role[2], QString::number(n), QString::number(n), SaveDurability::Undurable));
        return;
    }
    ASSERT_TRUE(SaveSetting("App", "Start", "Key", "1"));
    const QString role = path_ + '\n' + dir_.path() + '\n';
    const auto first = startSecondProgram(role + "First");
    const auto second = startSecondProgram(role + "Second");
    releaseWhenAllArrived(dir_.path(), 2);
    expectPlayedItsPart(*first);
    expectPlayedItsPart(*second);
    const SettingsStoreText text = ParseSettingsStore(fileBytes());
    EXPECT_EQ(text.settings().size(), 2 * kEach + 1);
    for (const char* section : {"First", "Second"}) {
        for (int n = 0; n < kEach; ++n)
            ASSERT_TRUE(text.find("App", section, QString::number(n))) << section << n;
    }
    // The last save let go of the lock.
    const int lock = holdSaveLock(path_ + ".lock");
    EXPECT_GE(lock, 0);
    ::close(lock);
}

// A lock ends with the program that held it, however it ended; a lock file left behind holds no
// lock. A program that holds the lock makes a save fail after a while instead of hanging, and a
// lock file that is not a regular file fails a save at once.
TEST_F(SettingsStoreTest, LockOfAnotherSave)
{
    const QString lockPath = path_ + ".lock";
    if (!secondProgramRole().isEmpty()) { // dies holding the lock of the store named
        ASSERT_GE(holdSaveLock(secondProgramRole() + ".lock"), 0);
        dir_.remove();
        ::_exit(0);
    }
    ASSERT_TRUE(SaveSetting("A", "B", "C", "1"));

    // A program that died while it held the lock.
    const auto died = startSecondProgram(path_);
    ASSERT_TRUE(died->waitForFinished(120000));
    ASSERT_TRUE(QFile::exists(lockPath));
    EXPECT_TRUE(SaveSetting("A", "B", "C", "2"));

    // A lock file with content, as a lock file of another kind would leave, holds no lock.
    {
        QFile lock(lockPath);
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        lock.write(QByteArray::number(::getpid()) + "\nplinthwork\n");
    }
    EXPECT_TRUE(SaveSetting("A", "B", "C", "3"));

    // A live holder: the save gives up, and the file stays as it was.
    const int held = holdSaveLock(lockPath);
    ASSERT_GE(held, 0);
    EXPECT_FALSE(SaveSetting("A", "B", "C", "4"));
    ::close(held);
    EXPECT_EQ(GetSetting("A", "B", "C"), "3");

    // A FIFO in the lock file's place would block whoever opens it to read or write.
    ASSERT_TRUE(QFile::remove(lockPath));
    ASSERT_EQ(::mkfifo(QFile::encodeName(lockPath).constData(), 0600), 0);
    EXPECT_FALSE(SaveSetting("A", "B", "C", "5"));
    EXPECT_EQ(GetSetting("A", "B", "C"), "3");
}

} // namespace
