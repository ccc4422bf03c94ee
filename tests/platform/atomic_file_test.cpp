#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/atomic_file.h"

using namespace platform;

namespace {

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// The quick replacement keeps what the synced one promises: the whole new file or the old one,
// the target's permissions, a link left in place, and no temporary file behind.
TEST(ReplaceFileAtomically, ReplacesWholeKeepsPermissionsAndLinksAndLeavesNothingBehind)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("store.txt");

    ASSERT_TRUE(ReplaceFileAtomically(path, "first\n"));
    EXPECT_EQ(bytesOf(path), "first\n");

    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    ASSERT_TRUE(ReplaceFileAtomically(path, "second, longer\n"));
    EXPECT_EQ(bytesOf(path), "second, longer\n");
    // The owner, group and other bits (the "user" ones only echo the owner's for this process).
    EXPECT_EQ(QFile::permissions(path) & 0xF0FF, QFile::ReadOwner | QFile::WriteOwner);

    const QString link = dir.filePath("link.txt");
    ASSERT_TRUE(QFile::link(path, link));
    ASSERT_TRUE(ReplaceFileAtomically(link, "through the link\n"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(bytesOf(path), "through the link\n");

    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::System).size(), 2);
}

TEST(ReplaceFileAtomically, AFailedReplacementLeavesTheTargetAsItWas)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("store.txt");
    ASSERT_TRUE(ReplaceFileAtomically(path, "kept\n"));

    QString why;
    EXPECT_FALSE(ReplaceFileAtomically(dir.filePath("missing/x.txt"), "x", &why));
    EXPECT_FALSE(why.isEmpty());
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    EXPECT_FALSE(ReplaceFileAtomically(dir.filePath("folder"), "x"));
    EXPECT_TRUE(QFileInfo(dir.filePath("folder")).isDir());

    // Permissions do not stop root.
    if (::geteuid() != 0) {
        ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner));
        EXPECT_FALSE(ReplaceFileAtomically(path, "lost\n"));
        ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
        EXPECT_FALSE(ReplaceFileAtomically(path, "lost\n"));
        ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    EXPECT_EQ(bytesOf(path), "kept\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

} // namespace
