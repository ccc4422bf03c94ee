#include "simfile/text_editor.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "platform/regular_file.h"

namespace quillset {
namespace {

constexpr int kQueryTimeoutMs = 3000;
const char* const kKnownEditors[] = {"gnome-text-editor", "gedit", "kate", "kwrite", "mousepad",
                                     "pluma", "xed", "featherpad", "leafpad", "geany"};

// Splits an Exec value after its string escapes are undone: blanks separate arguments, double
// quotes group them, and inside quotes a backslash escapes the next character.
QStringList splitExec(const QString& exec)
{
    QStringList args;
    QString current;
    bool inArgument = false, quoted = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        if (quoted) {
            if (c == QLatin1Char('\\') && i + 1 < exec.size())
                current += exec.at(++i);
            else if (c == QLatin1Char('"'))
                quoted = false;
            else
                current += c;
        } else if (c == QLatin1Char('"')) {
            quoted = inArgument = true;
        } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            if (inArgument)
                args << current;
            current.clear();
            inArgument = false;
        } else {
            current += c;
            inArgument = true;
        }
    }
    if (inArgument)
        args << current;
    return args;
}

QString unescapeValue(const QString& value)
{
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c != QLatin1Char('\\') || i + 1 == value.size()) {
            out += c;
            continue;
        }
        const QChar n = value.at(++i);
        out += n == QLatin1Char('s') ? QLatin1Char(' ') : n == QLatin1Char('t') ? QLatin1Char('\t') : n;
    }
    return out;
}

QString execOfDesktopEntry(const QString& path)
{
    // The name comes from a folder listing: anything but a regular file there is no entry.
    QFile file;
    if (platform::OpenRegularFile(file, path) != platform::RegularFileOpen::Opened)
        return QString();
    bool inEntry = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('[')))
            inEntry = line == QLatin1String("[Desktop Entry]");
        else if (inEntry && line.startsWith(QLatin1String("Exec=")))
            return unescapeValue(line.mid(5));
    }
    return QString();
}

bool runnable(const QString& program)
{
    if (program.isEmpty())
        return false;
    if (program.contains(QLatin1Char('/'))) {
        const QFileInfo info(program);
        return info.isFile() && info.isExecutable();
    }
    return !QStandardPaths::findExecutable(program).isEmpty();
}

EditorCommand defaultPlainTextApplication(const QString& file)
{
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        return {};
    QProcess query;
    query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("text/plain")});
    if (!query.waitForFinished(kQueryTimeoutMs) || query.exitCode() != 0)
        return {};
    const QString id = QString::fromUtf8(query.readAllStandardOutput()).trimmed();
    if (id.isEmpty())
        return {};
    const QString entry = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, id);
    if (entry.isEmpty())
        return {};
    const QString exec = execOfDesktopEntry(entry);
    return exec.isEmpty() ? EditorCommand{} : commandFromDesktopExec(exec, file);
}

} // namespace

EditorCommand commandFromDesktopExec(const QString& exec, const QString& file)
{
    const QStringList parts = splitExec(exec);
    if (parts.isEmpty())
        return {};
    EditorCommand command{parts.first(), {}};
    bool fileGiven = false;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QString& part = parts.at(i);
        if (part == QLatin1String("%f") || part == QLatin1String("%F") || part == QLatin1String("%u")
            || part == QLatin1String("%U")) {
            command.arguments << file;
            fileGiven = true;
        } else if (part.size() == 2 && part.startsWith(QLatin1Char('%'))) {
            continue; // %i %c %k and the deprecated codes
        } else {
            command.arguments << QString(part).replace(QLatin1String("%%"), QLatin1String("%"));
        }
    }
    if (!fileGiven)
        command.arguments << file;
    return command;
}

EditorCommand textEditorCommand(const QString& file)
{
    const EditorCommand preferred = defaultPlainTextApplication(file);
    if (runnable(preferred.program))
        return preferred;
    for (const char* editor : kKnownEditors) {
        const QString path = QStandardPaths::findExecutable(QLatin1String(editor));
        if (!path.isEmpty())
            return {path, {file}};
    }
    return {};
}

} // namespace quillset
