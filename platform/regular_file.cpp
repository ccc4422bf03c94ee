#include "platform/regular_file.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

RegularFileOpen OpenRegularFile(QFile& file, const QString& path)
{
    if (file.isOpen())
        file.close();
    // Without O_NONBLOCK, opening a FIFO waits for a writer; the type is asked of what was opened,
    // so a name swapped for another kind of file meanwhile is still caught.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return RegularFileOpen::CannotOpen;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return RegularFileOpen::NotRegular;
    }
    // Reads from a regular file never wait, so the flag may stay; QFile takes the descriptor over.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return RegularFileOpen::CannotOpen;
    }
    return RegularFileOpen::Opened;
}

bool IsRegularFile(const QString& path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISREG(status.st_mode);
}

} // namespace platform
