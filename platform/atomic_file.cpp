/*
 * Replaces a file's whole content so that no reader sees it half written, in two ways.
 * WriteFileAtomically leaves the temporary file and the rename to QSaveFile and only adds a flush
 * before commit. ReplaceFileAtomically does the same by hand with system calls: it follows a link,
 * checks the existing target, makes a temporary file of a fresh name beside it, gives it the
 * target's mode, writes every byte, closes it and renames it over the target. Each failure returns
 * false through fail or the error pointer, and a temporary file made by ReplaceFileAtomically is
 * unlinked before that.
 */
#include "platform/atomic_file.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

bool fail(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Loops because write may take fewer bytes than asked: 10 bytes taken as 6 then 4 leave 4, then 0.
// A call cut short by a signal (EINTR) is tried again; any other error or a write of 0 bytes
// returns false.
bool writeAll(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        left -= n;
    }
    return true;
}

} // namespace

bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // commit() alone misses a buffered write that the disk cut short (full disk, size limit) and
    // would put the truncated file in place: flush first and give up when that fails.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        if (error)
            *error = QStringLiteral("Not all of it could be written; the disk may be full.");
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

bool ReplaceFileAtomically(const QString& path, const QByteArray& bytes, QString* error)
{
    // A NUL would end the encoded name early in the system calls below.
    if (path.isEmpty() || path.contains(QChar(0)))
        return fail(error, QStringLiteral("No file name was given."));
    // Replacing a link would cut it: the file it leads to is replaced instead.
    const QFileInfo info(path);
    // canonicalFilePath is empty for a link that leads nowhere; then the path itself is used, and
    // the rename replaces the link.
    const QString target = info.isSymLink() && !info.canonicalFilePath().isEmpty() ? info.canonicalFilePath() : path;
    const QByteArray targetName = QFile::encodeName(target);

    struct stat existing {};
    const bool exists = ::stat(targetName.constData(), &existing) == 0;
    // A missing target is allowed and comes into being by the rename; an existing one must be a
    // regular file this process may write.
    if (exists && (!S_ISREG(existing.st_mode) || ::access(targetName.constData(), W_OK) != 0))
        return fail(error, QStringLiteral("The existing file %1 may not be replaced.").arg(target));

    // The temporary file lies beside the target, so the rename stays on one file system.
    QByteArray temporary;
    int fd = -1;
    // The name is the target's plus ".tmp" and a random 64-bit number in base 36. O_EXCL makes
    // open fail with EEXIST on a taken name, the only error that leads to another of the 16 tries.
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temporary = targetName + ".tmp" + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return fail(error, systemError());
    // & 07777 keeps the permission bits and drops the file type; a new target keeps 0666 less the
    // umask.
    if (exists)
        ::fchmod(fd, existing.st_mode & 07777);
    const bool written = writeAll(fd, bytes);
    const QString writeError = written ? QString() : QStringLiteral("Not all of it could be written; the disk may be full.");
    // A failed close also counts as a failure; a short write's message takes precedence over
    // close's error.
    if (::close(fd) != 0 || !written) {
        const QString why = written ? systemError() : writeError;
        ::unlink(temporary.constData());
        return fail(error, why);
    }
    // On one file system the rename swaps the target in one step.
    if (::rename(temporary.constData(), targetName.constData()) != 0) {
        const QString why = systemError();
        ::unlink(temporary.constData());
        return fail(error, why);
    }
    return true;
}

} // namespace platform
