#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/regular_file.h"

using platform::RegularFileOpen;

// Names that lead elsewhere than to a regular file are answered at once, without blocking: a FIFO
// with no writer would hold open() for good, a device would never end. The open dialog offers to
// create a file it cannot find: such a file is created empty, a name that leads anywhere else is not.
TEST(RegularFile, OnlyRegularFilesOpenAndNothingElseBlocks)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString plain = dir.filePath(QStringLiteral("plain.png"));
    {
        QFile f(plain);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("12345");
    }
    const QString fifo = dir.filePath(QStringLiteral("fifo.png"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const auto link = [&](const QString& name, const QString& target) {
        const QString path = dir.filePath(name);
        EXPECT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()), 0);
        return path;
    };
    const struct {
        const char* what;
        QString path;
        RegularFileOpen result;
        bool readOrCreated;
    } cases[] = {
        {"a regular file", plain, RegularFileOpen::Opened, true},
        {"a link to a regular file", link("to_plain.png", plain), RegularFileOpen::Opened, true},
        {"a FIFO", fifo, RegularFileOpen::NotRegular, false},
        {"a link to a FIFO", link("to_fifo.png", fifo), RegularFileOpen::NotRegular, false},
        {"a link to a device", link("to_zero.png", QStringLiteral("/dev/zero")), RegularFileOpen::NotRegular, false},
        {"a folder", dir.path(), RegularFileOpen::NotRegular, false},
        {"a missing file", dir.filePath(QStringLiteral("missing.png")), RegularFileOpen::Missing, true},
        {"a dangling link", link("dangling.png", dir.filePath(QStringLiteral("gone"))), RegularFileOpen::Missing,
         false},
        {"a file in no folder", dir.filePath(QStringLiteral("gone/missing.png")), RegularFileOpen::Missing, false},
    };
    for (const auto& c : cases) {
        QFile file;
        EXPECT_EQ(platform::OpenRegularFile(file, c.path), c.result) << c.what;
        EXPECT_EQ(file.isOpen(), c.result == RegularFileOpen::Opened) << c.what;
        EXPECT_EQ(platform::IsRegularFile(c.path), c.result == RegularFileOpen::Opened) << c.what;
        if (file.isOpen())
            EXPECT_EQ(file.readAll(), QByteArray("12345")) << c.what;
        QByteArray bytes("old");
        QString reason;
        EXPECT_EQ(platform::ReadRegularFile(c.path, bytes, &reason), c.result) << c.what;
        EXPECT_EQ(bytes, c.result == RegularFileOpen::Opened ? QByteArray("12345") : QByteArray()) << c.what;
        EXPECT_EQ(reason.isEmpty(), c.result == RegularFileOpen::Opened) << c.what;
        reason.clear();
        EXPECT_EQ(platform::ReadOrCreateFile(c.path, bytes, &reason), c.readOrCreated) << c.what;
        EXPECT_EQ(reason.isEmpty(), c.readOrCreated) << c.what;
        EXPECT_EQ(platform::IsRegularFile(c.path), c.readOrCreated) << c.what;
    }
    QByteArray bytes;
    EXPECT_EQ(platform::ReadRegularFile(plain, bytes, nullptr, 4), RegularFileOpen::CannotOpen) << "too large";
    EXPECT_TRUE(bytes.isEmpty());
}
