#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/case_blind_path.h"

using Kind = platform::CaseBlindFolders::Kind;

namespace {

// A folder made current, holding files, folders, links and a FIFO whose names differ in case only.
class CaseBlindPath : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        before_ = QDir::currentPath();
        QDir::setCurrent(dir_.path());
        for (const char* folder : {"Textures", "Sub/Deep", "sub"})
            QDir().mkpath(QLatin1String(folder));
        for (const char* file : {"Textures/7TRUCK1.ACE", "Textures/7truck1.ace", "Textures/7Truck1.ace",
                                 "Textures/only.ace", "Sub/Deep/x.ace", "sub/y.ace"}) {
            QFile f{QLatin1String(file)};
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        ASSERT_EQ(::symlink("Textures/only.ace", "link.ace"), 0);
        ASSERT_EQ(::symlink("gone", "dangling.ace"), 0);
        ASSERT_EQ(::symlink("Sub", "Linked"), 0);
        ASSERT_EQ(::mkfifo("fifo.ace", 0600), 0);
    }
    void TearDown() override { QDir::setCurrent(before_); }

    QTemporaryDir dir_;
    QString before_;
};

// A name that exists as written is taken as written; each other part is the first entry of its
// folder in name order whose name is the same whatever the case; a part that matches nothing keeps
// it and the parts after it as written. One object that lists each folder once finds what the plain
// lookup finds, and says what it found.
TEST_F(CaseBlindPath, EachPartAsWrittenElseTheFirstWhateverItsCase)
{
    const QString absolute = QDir::currentPath();
    const struct {
        QString name;
        QString path;
        Kind kind;
    } cases[] = {
        {QStringLiteral("Textures/7truck1.ace"), QStringLiteral("Textures/7truck1.ace"), Kind::File},
        {QStringLiteral("textures/7truck1.ACE"), QStringLiteral("Textures/7TRUCK1.ACE"), Kind::File},
        {QStringLiteral("TEXTURES/ONLY.ACE"), QStringLiteral("Textures/only.ace"), Kind::File},
        {QStringLiteral("./textures/../Textures//Only.ace"), QStringLiteral("Textures/only.ace"), Kind::File},
        {absolute + QStringLiteral("/TEXTURES/ONLY.ACE"), absolute + QStringLiteral("/Textures/only.ace"),
         Kind::File},
        {QStringLiteral("textures"), QStringLiteral("Textures"), Kind::Folder},
        // Parts are matched one by one, the first folder in name order taken whatever it holds.
        {QStringLiteral("SUB/Y.ACE"), QStringLiteral("Sub/Y.ACE"), Kind::None},
        {QStringLiteral("sub/Y.ACE"), QStringLiteral("sub/y.ace"), Kind::File},
        {QStringLiteral("SUB/DEEP/X.ACE"), QStringLiteral("Sub/Deep/x.ace"), Kind::File},
        {QStringLiteral("LINKED/deep/X.ace"), QStringLiteral("Linked/Deep/x.ace"), Kind::File},
        {QStringLiteral("LINK.ACE"), QStringLiteral("link.ace"), Kind::File},
        {QStringLiteral("Dangling.ace"), QStringLiteral("dangling.ace"), Kind::None},
        {QStringLiteral("FIFO.ace"), QStringLiteral("fifo.ace"), Kind::Other},
        {QStringLiteral("missing/TEXTURES/only.ace"), QStringLiteral("missing/TEXTURES/only.ace"), Kind::None},
        {QStringLiteral("Textures/only.ace/X"), QStringLiteral("Textures/only.ace/X"), Kind::None},
        {QStringLiteral("textures/missing.ace"), QStringLiteral("Textures/missing.ace"), Kind::None},
    };
    platform::CaseBlindFolders folders;
    const auto findEach = [&] {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name.toStdString());
            const platform::CaseBlindFolders::Entry found = folders.find(c.name);
            EXPECT_EQ(found.path, c.path);
            EXPECT_EQ(found.kind, c.kind);
            EXPECT_EQ(QDir::cleanPath(platform::caseBlindPath(c.name)), c.path);
        }
    };
    findEach();
    const qint64 listed = folders.work().folders;
    // Each folder is listed once: the second time every name is found in what the first listed.
    findEach();
    EXPECT_EQ(folders.work().folders, listed);
    EXPECT_EQ(folders.work().names, 2 * qint64(std::size(cases)));
}

} // namespace
