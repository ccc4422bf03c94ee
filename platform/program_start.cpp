#include "platform/program_start.h"

#include <QFile>
#include <QStringList>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

#include "platform/application_list.h"
#include "platform/gio_headers.h"
#include "platform/prompts.h"

namespace platform {
namespace {

// Input from the null device is the library's default; output goes there too, not to wherever ours
// goes (the terminal the program was started from, or a pipe someone reads).
constexpr auto kSpawnFlags =
    static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_STDOUT_TO_DEV_NULL | G_SPAWN_STDERR_TO_DEV_NULL);

QString reasonOf(const GError* error)
{
    return error ? QString::fromUtf8(error->message) : QStringLiteral("The reason is unknown.");
}

// The working folder of a started program, and where its process tells why it could not enter it:
// the write end of a pipe that closes by itself when the program starts.
struct FolderEntry {
    const char* folder;
    int report;
};

// Runs in the started program's process before the program itself, where only what is safe
// between fork and exec may be done.
void enterFolder(gpointer data)
{
    const auto* entry = static_cast<const FolderEntry*>(data);
    if (chdir(entry->folder) == 0)
        return;
    const int error = errno;
    // A new pipe has room for far more than this.
    const ssize_t told = write(entry->report, &error, sizeof error);
    _exit(told == sizeof error ? 127 : 126);
}

// Starts the application on uri (nullptr: on nothing) in folder (empty: where the application's
// entry says, else here).
QString launch(GDesktopAppInfo* app, const char* uri, const QString& folder)
{
    GList uris{const_cast<char*>(uri), nullptr, nullptr};
    GList* documents = uri ? &uris : nullptr;
    g_autoptr(GError) error = nullptr;
    if (folder.isEmpty()) {
        // No setup of our own: the library may then start the program the faster way.
        if (!g_desktop_app_info_launch_uris_as_manager(app, documents, nullptr, kSpawnFlags, nullptr, nullptr,
                                                       nullptr, nullptr, &error))
            return reasonOf(error);
        return QString();
    }
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0)
        return QString::fromUtf8(g_strerror(errno));
    const QByteArray where = QFile::encodeName(folder);
    FolderEntry entry{where.constData(), report[1]};
    const bool launched = g_desktop_app_info_launch_uris_as_manager(app, documents, nullptr, kSpawnFlags,
                                                                    enterFolder, &entry, nullptr, nullptr, &error);
    close(report[1]);
    // The library returns once the program has started or its process has ended, so the pipe holds
    // the folder's error or is closed: this does not wait on the program.
    int childError = 0;
    ssize_t got;
    do {
        got = read(report[0], &childError, sizeof childError);
    } while (got < 0 && errno == EINTR);
    close(report[0]);
    if (!launched)
        return reasonOf(error);
    if (got == sizeof childError)
        return QStringLiteral("The folder \"%1\" could not be entered: %2")
            .arg(folder, QString::fromUtf8(g_strerror(childError)));
    return QString();
}

// The file as the URI the library passes on; null for no file, and for a path it cannot pass on.
char* uriOf(const QString& file)
{
    return file.isEmpty() ? nullptr : g_filename_to_uri(QFile::encodeName(file).constData(), nullptr, nullptr);
}

QString notAPath(const QString& file)
{
    return QStringLiteral("\"%1\" is not a path the desktop can pass on.").arg(file);
}

} // namespace

QString startApplication(const QString& id, const QString& file, const QString& folder)
{
    g_autoptr(GDesktopAppInfo) app = g_desktop_app_info_new(id.toUtf8().constData());
    if (!app)
        return QStringLiteral("The application \"%1\" is no longer installed.").arg(id);
    g_autofree char* uri = uriOf(file);
    if (!file.isEmpty() && !uri)
        return notAPath(file);
    const bool ownFolder = !g_desktop_app_info_has_key(app, G_KEY_FILE_DESKTOP_KEY_PATH);
    return launch(app, uri, ownFolder ? folder : QString());
}

QString startCommandLine(const QString& commandLine, const QString& file, const QString& folder,
                         UnlistedProgram unlisted)
{
    QByteArray line = QFile::encodeName(commandLine.trimmed());
    g_auto(GStrv) words = nullptr;
    g_autoptr(GError) error = nullptr;
    if (!g_shell_parse_argv(line.constData(), nullptr, &words, &error))
        return reasonOf(error);
    // The library starts programs through a launcher of its own, so a program that is not there
    // would fail only after it has reported the start as made.
    g_autofree char* program = g_find_program_in_path(words[0]);
    if (!program)
        return QStringLiteral("There is no program \"%1\".").arg(QFile::decodeName(words[0]));
    g_autofree char* uri = uriOf(file);
    if (!file.isEmpty() && !uri)
        return notAPath(file);
    const bool inTerminal =
        entriesStartInTerminal(QFile::decodeName(program)).value_or(unlisted == UnlistedProgram::InTerminal);
    // A percent sign would read as a field code of a desktop entry's command line.
    line.replace("%", "%%");
    g_autoptr(GAppInfo) app = g_app_info_create_from_commandline(
        line.constData(), nullptr, inTerminal ? G_APP_INFO_CREATE_NEEDS_TERMINAL : G_APP_INFO_CREATE_NONE, &error);
    if (!app || !G_IS_DESKTOP_APP_INFO(app))
        return reasonOf(error);
    return launch(G_DESKTOP_APP_INFO(app), uri, folder);
}

QString openAddress(const QString& address)
{
    const QByteArray uri = address.toUtf8();
    g_autofree char* scheme = g_uri_parse_scheme(uri.constData());
    g_autoptr(GAppInfo) app = scheme ? g_app_info_get_default_for_uri_scheme(scheme) : nullptr;
    if (!app || !G_IS_DESKTOP_APP_INFO(app))
        return QStringLiteral("The desktop has no program for %1 addresses.").arg(QString::fromUtf8(scheme));
    return launch(G_DESKTOP_APP_INFO(app), uri.constData(), QString());
}

QString commandWord(const QString& path)
{
    g_autofree char* quoted = g_shell_quote(QFile::encodeName(path).constData());
    return QFile::decodeName(quoted);
}

QString startFailureText(const QString& document, const QList<StartFailure>& failures)
{
    if (failures.size() == 1 && !failures[0].program.isEmpty())
        return QStringLiteral("\"%1\" could not be started to open \"%2\".\n\n%3")
            .arg(failures[0].program, document, failures[0].reason);
    QStringList reasons;
    for (const StartFailure& failure : failures)
        reasons << (failure.program.isEmpty() ? failure.reason
                                              : QStringLiteral("\"%1\": %2").arg(failure.program, failure.reason));
    return QStringLiteral("No program could be started to open \"%1\".\n\n%2").arg(document, reasons.join('\n'));
}

void reportStartFailure(QWidget* owner, const QString& document, const QList<StartFailure>& failures)
{
    MsgBox(owner, startFailureText(document, failures), vbExclamation);
}

} // namespace platform
