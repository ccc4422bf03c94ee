#include "platform/file_lock.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// A holder keeps the lock for one read and one write of a small file, far less than the wait; a
// lock held longer belongs to a program that hangs, and taking it fails. A waiting lock looks again
// after 1, 2, 4 and then every kLongestPollMs milliseconds.
constexpr int kLockWaitMs = 5000;
constexpr std::chrono::milliseconds kLongestPollMs(4);

} // namespace

FileLock::FileLock(const QString& path)
{
    const QByteArray name = QFile::encodeName(path + QStringLiteral(".lock"));
    // Anything there but a regular file is no lock of ours and fails the lock: it is not opened at
    // all, and the file opened is checked again, as it may have been replaced in between
    // (O_NONBLOCK: a FIFO put there meanwhile does not wait for a writer).
    struct stat info {};
    if (::lstat(name.constData(), &info) == 0 && !S_ISREG(info.st_mode))
        return;
    const auto open = [&name] {
        return ::open(name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    };
    fd_ = open();
    if (fd_ < 0 && errno == ENOENT && QDir().mkpath(QFileInfo(path).absolutePath()))
        fd_ = open();
    if (fd_ < 0 || ::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode))
        return;
    QElapsedTimer waited;
    waited.start();
    std::chrono::milliseconds pause(1);
    for (;;) {
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
            locked_ = true;
            return;
        }
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK || waited.elapsed() >= kLockWaitMs)
            return;
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, kLongestPollMs);
    }
}

FileLock::~FileLock()
{
    if (fd_ >= 0)
        ::close(fd_); // drops the lock
}

} // namespace platform
