#include "platform/regular_file.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

RegularFileOpen refuse(RegularFileOpen result, QString* reason, const QString& why)
{
    if (reason)
        *reason = why;
    return result;
}

// A look at the name or its open failed: a name that leads nowhere is missing.
RegularFileOpen failed(int error, QString* reason)
{
    return refuse(error == ENOENT ? RegularFileOpen::Missing : RegularFileOpen::CannotOpen, reason,
                  qt_error_string(error));
}

QString notRegular(const struct stat& status)
{
    return S_ISDIR(status.st_mode) ? qt_error_string(EISDIR) : QStringLiteral("Not a regular file");
}

} // namespace

RegularFileOpen OpenRegularFile(QFile& file, const QString& path, QString* reason)
{
    if (file.isOpen())
        file.close();
    // Opening is itself an act for some files: a FIFO's waiting writer is released, a serial line
    // raises its control lines, a watchdog is armed. So only a name that leads to a regular file
    // is opened at all.
    const QByteArray name = QFile::encodeName(path);
    struct stat named {};
    if (::stat(name.constData(), &named) != 0)
        return failed(errno, reason);
    if (!S_ISREG(named.st_mode))
        return refuse(RegularFileOpen::NotRegular, reason, notRegular(named));
    // The name may come to lead elsewhere before it is opened. Should it then lead to a FIFO or a
    // terminal, the open does not wait for a writer (O_NONBLOCK) nor makes the terminal the
    // program's own (O_NOCTTY); whatever was opened other than the file just looked at is closed.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return failed(errno, reason);
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_dev != named.st_dev
        || opened.st_ino != named.st_ino) {
        ::close(fd);
        return S_ISREG(opened.st_mode)
            ? refuse(RegularFileOpen::CannotOpen, reason, QStringLiteral("The file was replaced while it was opened"))
            : refuse(RegularFileOpen::NotRegular, reason, notRegular(opened));
    }
    // Reads from a regular file never wait, so the flag may stay; QFile takes the descriptor over.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return refuse(RegularFileOpen::CannotOpen, reason, file.errorString());
    }
    return RegularFileOpen::Opened;
}

RegularFileOpen ReadRegularFile(const QString& path, QByteArray& bytes, QString* reason, qint64 largest)
{
    bytes.clear();
    QFile file;
    if (const RegularFileOpen opened = OpenRegularFile(file, path, reason); opened != RegularFileOpen::Opened)
        return opened;
    const qint64 size = file.size();
    if (size > largest || size > std::numeric_limits<qsizetype>::max())
        return refuse(RegularFileOpen::CannotOpen, reason, qt_error_string(EFBIG));
    // Read to the size it had when opened: a file that shrank meanwhile gives what is left.
    bytes = file.read(size);
    if (file.error() != QFileDevice::NoError) {
        bytes.clear();
        return refuse(RegularFileOpen::CannotOpen, reason, file.errorString());
    }
    return RegularFileOpen::Opened;
}

bool ReadOrCreateFile(const QString& path, QByteArray& bytes, QString* reason)
{
    switch (ReadRegularFile(path, bytes, reason)) {
    case RegularFileOpen::Opened: return true;
    case RegularFileOpen::Missing: break;
    case RegularFileOpen::CannotOpen:
    case RegularFileOpen::NotRegular: return false;
    }
    // Created exclusively: whatever appeared under the name meanwhile is left alone.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        refuse(RegularFileOpen::CannotOpen, reason, file.errorString());
        return false;
    }
    if (reason)
        reason->clear();
    return true;
}

bool IsRegularFile(const QString& path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISREG(status.st_mode);
}

} // namespace platform
