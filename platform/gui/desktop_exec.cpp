#include "platform/gui/desktop_exec.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace platform {
namespace {

// Characters an argument may hold only inside quotes; a space outside quotes ends the argument.
const QString kReserved = QStringLiteral("\t\n\"'\\><~|&;$*?#()`");
// What a backslash escapes inside quotes; before anything else it is a backslash.
const QString kQuoteEscaped = QStringLiteral("\"`$\\");
const QString kDeprecatedCodes = QStringLiteral("dDnNvm");

struct Word {
    QString text;
    bool quoted = false;
};

// Exec split into its arguments. A quoted argument is quoted in whole: a quote that opens or
// closes inside an argument is a reserved character outside quotes.
std::optional<QList<Word>> words(const QString& exec)
{
    QList<Word> out;
    qsizetype i = 0;
    const qsizetype n = exec.size();
    while (i < n) {
        if (exec[i] == QLatin1Char(' ')) {
            ++i;
            continue;
        }
        Word word;
        if (exec[i] == QLatin1Char('"')) {
            word.quoted = true;
            bool closed = false;
            for (++i; i < n && !closed; ++i) {
                if (exec[i] == QLatin1Char('\\') && i + 1 < n && kQuoteEscaped.contains(exec[i + 1]))
                    word.text += exec[++i];
                else if (exec[i] == QLatin1Char('"'))
                    closed = true;
                else
                    word.text += exec[i];
            }
            if (!closed || (i < n && exec[i] != QLatin1Char(' ')))
                return std::nullopt;
        } else {
            for (; i < n && exec[i] != QLatin1Char(' '); ++i) {
                if (kReserved.contains(exec[i]))
                    return std::nullopt;
                word.text += exec[i];
            }
        }
        out << word;
    }
    return out;
}

} // namespace

std::optional<ProgramCall> execCall(const DesktopEntry& entry, const QString& file)
{
    const std::optional<QList<Word>> split = words(entry.exec);
    if (!split)
        return std::nullopt;
    const QString url = QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded);
    QStringList arguments;
    int fileCodes = 0;
    for (const Word& word : *split) {
        // The codes that stand for whole arguments, and may only stand alone.
        if (!word.quoted && (word.text == QLatin1String("%F") || word.text == QLatin1String("%U"))) {
            arguments << (word.text == QLatin1String("%F") ? file : url);
            ++fileCodes;
            continue;
        }
        if (!word.quoted && word.text == QLatin1String("%i")) {
            if (!entry.icon.isEmpty())
                arguments << QStringLiteral("--icon") << entry.icon;
            continue;
        }
        QString argument;
        bool droppedCode = false;
        for (qsizetype i = 0; i < word.text.size(); ++i) {
            if (word.text[i] != QLatin1Char('%')) {
                argument += word.text[i];
                continue;
            }
            if (++i == word.text.size())
                return std::nullopt;
            const QChar code = word.text[i];
            if (code == QLatin1Char('%')) {
                argument += code;
                continue;
            }
            // What a field code inside quotes stands for is not defined.
            if (word.quoted)
                return std::nullopt;
            switch (code.unicode()) {
            case 'f': argument += file; ++fileCodes; break;
            case 'u': argument += url; ++fileCodes; break;
            case 'c': argument += entry.name; break;
            case 'k': argument += entry.file; break;
            default:
                if (!kDeprecatedCodes.contains(code))
                    return std::nullopt;
                droppedCode = true;
            }
        }
        if (!(droppedCode && argument.isEmpty()))
            arguments << argument;
    }
    // The program's name cannot hold '=' (a variable setting is not a program).
    if (fileCodes > 1 || arguments.isEmpty() || arguments.first().isEmpty() ||
        arguments.first().contains(QLatin1Char('=')))
        return std::nullopt;
    if (fileCodes == 0)
        arguments << file;
    ProgramCall call;
    call.program = arguments.takeFirst();
    call.arguments = arguments;
    return call;
}

QString findProgram(const QString& program)
{
    if (program.isEmpty())
        return QString();
    if (!program.contains(QLatin1Char('/')))
        return QStandardPaths::findExecutable(program);
    const QFileInfo info(program);
    return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
}

bool startApplication(const DesktopEntry& entry, const QString& file, const QString& folder)
{
    const std::optional<ProgramCall> call = execCall(entry, file);
    if (!call)
        return false;
    const QString program = findProgram(call->program);
    if (program.isEmpty())
        return false;
    return QProcess::startDetached(program, call->arguments, folder.isEmpty() ? entry.workingFolder : folder);
}

} // namespace platform
