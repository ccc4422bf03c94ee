#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "platform/regular_file.h"
#include "support/open_watch.h"
#include "support/waiting_fifo_writer.h"
#include "swap_before_open.h"

using platform::RegularFileOpen;

namespace {

bool write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QString link(const QString& path, const QString& target)
{
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()) == 0 ? path
                                                                                                   : QString();
}

} // namespace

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

// Opening is an act of its own for a FIFO (its waiting writer is released) and for a device (a
// serial line raises its control lines, a watchdog is armed): what is no regular file is refused
// from its status alone and never opened, not even for a moment.
TEST(RegularFile, WhatIsNoRegularFileIsNeverOpened)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fifo = dir.filePath(QStringLiteral("fifo.def"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // A device of its own, so that no other program's use of it is taken for ours. Making one
    // takes a privilege: without it the devices' cases are left out.
    const QString device = dir.filePath(QStringLiteral("null.def"));
    const bool haveDevice =
        ::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0600, ::makedev(1, 3)) == 0;
    const struct {
        const char* what;
        QString path;
        QString target;
    } cases[] = {
        {"a FIFO with a writer waiting", fifo, fifo},
        {"a link to a FIFO with a writer waiting", link(dir.filePath(QStringLiteral("to_fifo.def")), fifo), fifo},
        {"a device", device, device},
        {"a link to a device", link(dir.filePath(QStringLiteral("to_null.def")), device), device},
    };
    for (const auto& c : cases) {
        if (c.target == device && !haveDevice)
            continue;
        ASSERT_FALSE(c.path.isEmpty()) << c.what;
        OpenWatch watch(c.target);
        ASSERT_TRUE(watch.valid()) << c.what;
        std::optional<WaitingFifoWriter> writer;
        if (c.target == fifo)
            writer.emplace(fifo);
        QFile file;
        QByteArray bytes;
        EXPECT_EQ(platform::OpenRegularFile(file, c.path), RegularFileOpen::NotRegular) << c.what;
        EXPECT_EQ(platform::ReadRegularFile(c.path, bytes), RegularFileOpen::NotRegular) << c.what;
        EXPECT_FALSE(platform::ReadOrCreateFile(c.path, bytes)) << c.what;
        EXPECT_FALSE(watch.opened()) << c.what;
        if (writer)
            EXPECT_FALSE(writer->released()) << c.what;
    }
}

// The name comes to lead elsewhere between the look at it and its open: only the file looked at
// is kept open.
TEST(RegularFile, ANameSwappedBeforeItIsOpenedIsRefused)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("car.def"));
    const QString other = dir.filePath(QStringLiteral("other.def"));
    const QByteArray name = QFile::encodeName(path);
    const struct {
        const char* what;
        std::function<void()> swap;
        RegularFileOpen result;
    } cases[] = {
        {"another regular file",
         [&] { ASSERT_EQ(::rename(QFile::encodeName(other).constData(), name.constData()), 0); },
         RegularFileOpen::CannotOpen},
        {"a FIFO",
         [&] { ASSERT_TRUE(::unlink(name.constData()) == 0 && ::mkfifo(name.constData(), 0600) == 0); },
         RegularFileOpen::NotRegular},
        {"a link to a FIFO",
         [&] {
             ASSERT_TRUE(::unlink(QFile::encodeName(other).constData()) == 0
                         && ::mkfifo(QFile::encodeName(other).constData(), 0600) == 0
                         && ::rename(QFile::encodeName(link(path + QStringLiteral(".new"), other)).constData(),
                                     name.constData()) == 0);
         },
         RegularFileOpen::NotRegular},
        {"nothing", [&] { ASSERT_EQ(::unlink(name.constData()), 0); }, RegularFileOpen::Missing},
    };
    for (const auto& c : cases) {
        for (const bool whole : {false, true}) {
            const std::string what = std::string(c.what) + (whole ? " (read whole)" : " (opened)");
            ::unlink(name.constData());
            ::unlink(QFile::encodeName(other).constData());
            ASSERT_TRUE(write(path, "looked at") && write(other, "swapped in")) << what;
            bool swapped = false;
            SwapBeforeOpen(name, [&] {
                c.swap();
                swapped = true;
            });
            QFile file;
            QByteArray bytes("old");
            QString reason;
            EXPECT_EQ(whole ? platform::ReadRegularFile(path, bytes, &reason)
                            : platform::OpenRegularFile(file, path, &reason),
                      c.result)
                << what;
            SwapBeforeOpen({}, {});
            EXPECT_TRUE(swapped) << what;
            EXPECT_FALSE(file.isOpen()) << what;
            EXPECT_TRUE(bytes.isEmpty() || !whole) << what;
            EXPECT_FALSE(reason.isEmpty()) << what;
        }
    }
}
