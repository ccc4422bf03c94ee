#include "platform/gui/shell.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QUrl>

#include <cerrno>

#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/application_list.h"
#include "platform/gui/controls/rich_edit.h"
#include "platform/gui/open_with_dialog.h"
#include "platform/program_start.h"
#include "platform/text_editor.h"

namespace platform {
namespace {

// Result codes in the shell's own numbering: above 32 is success.
constexpr int kShellSuccess = 42;
constexpr int kFileNotFound = 2;
constexpr int kStartFailed = 5; // the user has been told why
constexpr int kAfterOpenWith = 0;

int g_dialogViewMode = 0;

// The desktop's Open With is a program of its own: its window shows and the caller goes on at once.
int openWith(const QString& file, const QString& folder)
{
    OpenWithDialog::showFor(file, folder);
    return kAfterOpenWith;
}

int reported(const QString& failure, const QString& document, const QString& program)
{
    if (failure.isEmpty())
        return kShellSuccess;
    reportStartFailure(nullptr, document, {{program, failure}});
    return kStartFailed;
}

int openWithDesktop(const QString& file, const QString& folder)
{
    const std::optional<Application> application = defaultApplicationFor(file);
    if (!application)
        return openWith(file, folder);
    return reported(startApplication(application->id, file, folder), QFileInfo(file).fileName(), application->name);
}

// The desktop knows no program for editing a type, only for opening it, which may be a viewer (a
// browser for XML). Editing is the user's editor's: the one VISUAL names, a full-screen editor that
// by custom runs in a terminal, else the desktop's text editor. (EDITOR names a line editor.) One
// that does not start gives way to the next; when none starts, the user is told why, and Open With
// shows only when there is none to try.
int editWithUserEditor(const QString& file, const QString& folder)
{
    QList<StartFailure> failures;
    const QString visual = qEnvironmentVariable("VISUAL").trimmed();
    if (!visual.isEmpty()) {
        const QString failure = startCommandLine(visual, file, folder, UnlistedProgram::InTerminal);
        if (failure.isEmpty())
            return kShellSuccess;
        failures << StartFailure{visual, failure};
    }
    if (startTextEditor(file, folder, failures))
        return kShellSuccess;
    if (failures.isEmpty())
        return openWith(file, folder);
    reportStartFailure(nullptr, QFileInfo(file).fileName(), failures);
    return kStartFailed;
}

// Web and mail addresses go to the desktop's browser or mail program, as the project-site link does.
bool isNetworkAddress(const QString& file)
{
    const QUrl url(file, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
                             scheme == QLatin1String("mailto"));
}

// Our folder below the system's temporary folder, made on first use and usable only by this user:
// file names in it come from the user's own input (the vehicle's name, a chosen file title), and in
// a temporary folder shared with other users such a predictable name could be claimed first.
QString privateFolderIn(const QString& systemTemp)
{
    const QString path = QDir(systemTemp).filePath(QStringLiteral("plinthwork-%1").arg(getuid()));
    const QByteArray native = QFile::encodeName(path);
    if (mkdir(native.constData(), S_IRWXU) != 0 && errno != EEXIST)
        return QString();
    struct stat info {};
    // lstat: a link planted at our name is refused, not followed.
    if (lstat(native.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid() ||
        (info.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return QString();
    return path;
}

} // namespace

int ShellOpenDocument(const QString& verb, const QString& file, const QString&, const QString& folder, int)
{
    if (isNetworkAddress(file))
        return reported(openAddress(file), file, QString());
    if (file.isEmpty() || !QFileInfo::exists(file))
        return kFileNotFound;
    const QString path = QFileInfo(file).absoluteFilePath();
    const QString workingFolder = folder.isEmpty() ? QString() : QDir::fromNativeSeparators(folder);
    if (verb.isEmpty() || verb.compare(QLatin1String("open"), Qt::CaseInsensitive) == 0)
        return openWithDesktop(path, workingFolder);
    if (verb.compare(QLatin1String("edit"), Qt::CaseInsensitive) == 0)
        return editWithUserEditor(path, workingFolder);
    // A verb the desktop has no program for.
    return openWith(path, workingFolder);
}

QString GetTempFolder()
{
    const QString systemTemp = QDir::tempPath();
    if (systemTemp.isEmpty() || !QFileInfo(systemTemp).isDir())
        return QString();
    QString folder = privateFolderIn(systemTemp);
    if (folder.isEmpty())
        return QString();
    folder = QDir::toNativeSeparators(folder);
    if (!folder.endsWith(QDir::separator()))
        folder += QDir::separator();
    return folder;
}

void SuppressCrashDialog()
{
    // A crash then leaves no core file, and the desktop's crash reporter (which the kernel starts
    // for a dumpable process) is not started either.
    rlimit none{0, 0};
    if (getrlimit(RLIMIT_CORE, &none) == 0) {
        none.rlim_cur = 0;
        setrlimit(RLIMIT_CORE, &none);
    }
    prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
}

int MakeComboEditReadOnly(QComboBox* combo)
{
    QLineEdit* edit = combo ? combo->lineEdit() : nullptr;
    if (!edit)
        return 0;
    edit->setReadOnly(true);
    return 1;
}

int GetCaretLine(const RichEdit* control)
{
    return control ? control->caretLine() : 0;
}

int GetLineCount(const RichEdit* control)
{
    return control ? control->lineCount() : 0;
}

void SetDialogViewMode(int mode)
{
    g_dialogViewMode = mode;
}

int DialogViewMode()
{
    return g_dialogViewMode;
}

} // namespace platform
