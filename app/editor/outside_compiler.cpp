#include "app/editor/outside_compiler.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

#include "app/editor/main_commands.h"
#include "platform/regular_file.h"

namespace editor {

QString OutsideCompilerPath(const QString& programFolder)
{
    return programFolder + QLatin1String(kOutsideCompilerName);
}

bool RunOutsideCompiler(const QString& compilerPath, const QString& xmlPath, QString* error)
{
    QProcess process;
    process.setProgram(compilerPath);
    process.setArguments({xmlPath});
    // It has no one to ask; what it prints goes where the program's own output goes.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setProcessChannelMode(QProcess::ForwardedChannels);

    QEventLoop waiting;
    QObject::connect(&process, &QProcess::finished, &waiting, &QEventLoop::quit);
    process.start();
    if (!process.waitForStarted(-1)) {
        if (error)
            *error = process.errorString();
        return false;
    }
    // Paint requests and timers still run, but no click can start another command meanwhile.
    if (process.state() != QProcess::NotRunning)
        waiting.exec(QEventLoop::ExcludeUserInputEvents);
    // The loop also ends when the program quits; the compiler still gets to finish its file.
    if (process.state() != QProcess::NotRunning)
        process.waitForFinished(-1);
    return true;
}

bool WriteCompilerInput(const QString& path, const QByteArray& bytes, QString* error)
{
    // The temporary folder may be shared: remove whatever stands under the name (a link is removed
    // itself) and create the file anew, failing rather than opening anything that reappeared.
    QFile::remove(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        if (error)
            *error = file.errorString();
        file.close();
        file.remove();
        return false;
    }
    file.close();
    return true;
}

bool IsCompilerOutput(const QString& path)
{
    const QFileInfo info(path);
    return !info.isSymLink() && info.isFile() && info.ownerId() == ::geteuid();
}

bool MoveObjectFile(const QString& from, const QString& target, QString* error)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray destination = QFile::encodeName(target);
    // rename() replaces an existing target in one step, unlike QFile::rename.
    if (std::rename(source.constData(), destination.constData()) == 0)
        return true;
    if (errno != EXDEV) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // Another file system: copy into a temporary file beside the target, then rename that. Only a
    // regular file is copied: the name may have come to lead to a FIFO or a device meanwhile.
    QByteArray bytes;
    if (platform::ReadRegularFile(from, bytes, error) != platform::RegularFileOpen::Opened)
        return false;
    if (!ReplaceFileContents(target, bytes, error))
        return false;
    QFile::remove(from);
    return true;
}

} // namespace editor
