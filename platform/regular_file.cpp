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

} // namespace

RegularFileOpen OpenRegularFile(QFile& file, const QString& path, QString* reason)
{
    if (file.isOpen())
        file.close();
    // Without O_NONBLOCK, opening a FIFO waits for a writer; the type is asked of what was opened,
    // so a name swapped for another kind of file meanwhile is still caught.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        return refuse(error == ENOENT ? RegularFileOpen::Missing : RegularFileOpen::CannotOpen, reason,
                      qt_error_string(error));
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return refuse(RegularFileOpen::NotRegular, reason,
                      S_ISDIR(status.st_mode) ? qt_error_string(EISDIR) : QStringLiteral("Not a regular file"));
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
