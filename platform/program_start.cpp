#include "platform/program_start.h"

#include <QFile>
#include <QFileInfo>

#include <unistd.h>

#include "platform/gio_headers.h"
#include "platform/prompts.h"

namespace platform {
namespace {

QString reasonOf(const GError* error)
{
    return error ? QString::fromUtf8(error->message) : QStringLiteral("The reason is unknown.");
}

// Runs in the started program's process before the program itself.
void enterFolder(gpointer folder)
{
    // Nothing can be told from here; the folder was checked before.
    if (chdir(static_cast<const char*>(folder)) != 0)
        return;
}

// folder applies when ownFolder: the application's entry names no working folder of its own.
QString launch(GDesktopAppInfo* app, const QString& file, const QString& folder, bool ownFolder)
{
    QByteArray where;
    if (ownFolder && !folder.isEmpty()) {
        if (!QFileInfo(folder).isDir())
            return QStringLiteral("There is no folder \"%1\".").arg(folder);
        where = QFile::encodeName(folder);
    }
    // No file: the program starts on nothing.
    g_autofree char* uri =
        file.isEmpty() ? nullptr : g_filename_to_uri(QFile::encodeName(file).constData(), nullptr, nullptr);
    if (!file.isEmpty() && !uri)
        return QStringLiteral("\"%1\" is not a path the desktop can pass on.").arg(file);
    GList uris{uri, nullptr, nullptr};
    g_autoptr(GError) error = nullptr;
    // Not a setup of our own unless there is a folder to enter: without one the library may start
    // the program the faster way.
    const GSpawnChildSetupFunc setup = where.isEmpty() ? nullptr : enterFolder;
    if (!g_desktop_app_info_launch_uris_as_manager(app, uri ? &uris : nullptr, nullptr, G_SPAWN_SEARCH_PATH,
                                                   setup, where.isEmpty() ? nullptr : where.data(), nullptr,
                                                   nullptr, &error))
        return reasonOf(error);
    return QString();
}

} // namespace

QString startApplication(const QString& id, const QString& file, const QString& folder)
{
    g_autoptr(GDesktopAppInfo) app = g_desktop_app_info_new(id.toUtf8().constData());
    if (!app)
        return QStringLiteral("The application \"%1\" is no longer installed.").arg(id);
    return launch(app, file, folder, !g_desktop_app_info_has_key(app, G_KEY_FILE_DESKTOP_KEY_PATH));
}

QString startCommandLine(const QString& commandLine, const QString& file, const QString& folder)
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
    // A percent sign would read as a field code of a desktop entry's command line.
    line.replace("%", "%%");
    g_autoptr(GAppInfo) app =
        g_app_info_create_from_commandline(line.constData(), nullptr, G_APP_INFO_CREATE_NONE, &error);
    if (!app || !G_IS_DESKTOP_APP_INFO(app))
        return reasonOf(error);
    return launch(G_DESKTOP_APP_INFO(app), file, folder, true);
}

QString openAddress(const QString& address)
{
    const QByteArray uri = address.toUtf8();
    g_autofree char* scheme = g_uri_parse_scheme(uri.constData());
    g_autoptr(GAppInfo) app = scheme ? g_app_info_get_default_for_uri_scheme(scheme) : nullptr;
    if (!app)
        return QStringLiteral("The desktop has no program for %1 addresses.").arg(QString::fromUtf8(scheme));
    GList uris{const_cast<char*>(uri.constData()), nullptr, nullptr};
    g_autoptr(GError) error = nullptr;
    if (!g_app_info_launch_uris(app, &uris, nullptr, &error))
        return reasonOf(error);
    return QString();
}

QString commandWord(const QString& path)
{
    g_autofree char* quoted = g_shell_quote(QFile::encodeName(path).constData());
    return QFile::decodeName(quoted);
}

void reportStartFailure(QWidget* owner, const QString& document, const QString& program, const QString& reason)
{
    const QString what = program.isEmpty()
                             ? QStringLiteral("No program could be started to open \"%1\".").arg(document)
                             : QStringLiteral("\"%1\" could not be started to open \"%2\".").arg(program, document);
    MsgBox(owner, what + QStringLiteral("\n\n") + reason, vbExclamation);
}

} // namespace platform
