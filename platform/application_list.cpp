#include "platform/application_list.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

#include "platform/gio_headers.h"

namespace platform {
namespace {

QString fromUtf8(const char* text)
{
    return text ? QString::fromUtf8(text) : QString();
}

// The type as the desktop sees it: from the name, and from the first bytes where the name leaves
// it open.
QByteArray contentTypeOf(const QString& file)
{
    const QByteArray path = QFile::encodeName(file);
    g_autoptr(GFile) location = g_file_new_for_path(path.constData());
    g_autoptr(GFileInfo) info = g_file_query_info(location, G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE,
                                                  G_FILE_QUERY_INFO_NONE, nullptr, nullptr);
    if (info && g_file_info_get_content_type(info))
        return g_file_info_get_content_type(info);
    g_autofree char* guessed = g_content_type_guess(path.constData(), nullptr, 0, nullptr);
    return guessed;
}

QString iconOf(GAppInfo* app)
{
    GIcon* icon = g_app_info_get_icon(app);
    if (icon && G_IS_THEMED_ICON(icon)) {
        const gchar* const* names = g_themed_icon_get_names(G_THEMED_ICON(icon));
        return names && names[0] ? fromUtf8(names[0]) : QString();
    }
    if (icon && G_IS_FILE_ICON(icon)) {
        g_autofree char* path = g_file_get_path(g_file_icon_get_file(G_FILE_ICON(icon)));
        return path ? QFile::decodeName(path) : QString();
    }
    return QString();
}

Application describe(GAppInfo* app)
{
    return {fromUtf8(g_app_info_get_id(app)), fromUtf8(g_app_info_get_name(app)), iconOf(app)};
}

// The program an application's command line starts, as found on the search path; links count as
// what they lead to. Empty when it is not there.
QString programOf(GAppInfo* app)
{
    const char* commandLine = g_app_info_get_commandline(app);
    g_auto(GStrv) words = nullptr;
    if (!commandLine || !g_shell_parse_argv(commandLine, nullptr, &words, nullptr))
        return QString();
    g_autofree char* found = g_find_program_in_path(words[0]);
    return found ? QFileInfo(QFile::decodeName(found)).canonicalFilePath() : QString();
}

bool byName(const Application& a, const Application& b)
{
    const int order = QString::localeAwareCompare(a.name, b.name);
    return order != 0 ? order < 0 : a.id < b.id;
}

} // namespace

ApplicationChoices applicationsFor(const QString& file)
{
    const QByteArray type = contentTypeOf(file);
    ApplicationChoices choices;
    QSet<QString> listed;
    // Each application once, in the first group that has it; only those that can be started again
    // by their ID.
    const auto offer = [&listed](GAppInfo* app, QList<Application>& group) {
        if (!app || !g_app_info_get_id(app) || !g_app_info_should_show(app))
            return;
        const Application application = describe(app);
        if (!listed.contains(application.id)) {
            listed.insert(application.id);
            group << application;
        }
    };
    // The library lists the default where the type's associations have it, not necessarily first.
    g_autoptr(GAppInfo) preferred = g_app_info_get_default_for_type(type.constData(), FALSE);
    offer(preferred, choices.forType);
    g_autolist(GAppInfo) forType = g_app_info_get_all_for_type(type.constData());
    for (GList* item = forType; item; item = item->next)
        offer(G_APP_INFO(item->data), choices.forType);
    g_autolist(GAppInfo) all = g_app_info_get_all();
    for (GList* item = all; item; item = item->next)
        offer(G_APP_INFO(item->data), choices.others);
    std::sort(choices.others.begin(), choices.others.end(), byName);
    return choices;
}

std::optional<Application> defaultApplicationFor(const QString& file)
{
    return defaultApplicationForType(contentTypeOf(file));
}

std::optional<Application> defaultApplicationForType(const QByteArray& contentType)
{
    g_autoptr(GAppInfo) preferred = g_app_info_get_default_for_type(contentType.constData(), FALSE);
    if (!preferred || !g_app_info_get_id(preferred))
        return std::nullopt;
    return describe(preferred);
}

std::optional<bool> entriesStartInTerminal(const QString& program)
{
    const QString wanted = QFileInfo(program).canonicalFilePath();
    std::optional<bool> inTerminal;
    if (wanted.isEmpty())
        return inTerminal;
    // Every entry, those the desktop's menus leave out too: each says how its program runs.
    g_autolist(GAppInfo) all = g_app_info_get_all();
    for (GList* item = all; item; item = item->next) {
        auto* app = G_APP_INFO(item->data);
        if (!G_IS_DESKTOP_APP_INFO(app) || programOf(app) != wanted)
            continue;
        const bool terminal =
            g_desktop_app_info_get_boolean(G_DESKTOP_APP_INFO(app), G_KEY_FILE_DESKTOP_KEY_TERMINAL);
        inTerminal = inTerminal.value_or(true) && terminal;
    }
    return inTerminal;
}

} // namespace platform
