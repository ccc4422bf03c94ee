/*
 * Tries two kinds of editor in turn and stops at the first that starts: first the application the
 * desktop sets for plain text, then each listed editor found on the search path. An empty failure
 * string from either start call means the editor started.
 */
#include "platform/text_editor.h"

#include <QStandardPaths>

#include "platform/application_list.h"

namespace platform {
namespace {

const QByteArray kPlainText = QByteArrayLiteral("text/plain");
const char* const kKnownEditors[] = {"gnome-text-editor", "gedit", "kate", "kwrite", "mousepad",
                                     "pluma", "xed", "featherpad", "leafpad", "geany"};

} // namespace

bool startTextEditor(const QString& file, const QString& folder, QList<StartFailure>& failures)
{
    // When the default application fails, its failure is recorded and the listed editors are still
    // tried.
    if (const std::optional<Application> editor = defaultApplicationForType(kPlainText)) {
        const QString failure = startApplication(editor->id, file, folder);
        if (failure.isEmpty())
            return true;
        failures << StartFailure{editor->name, failure};
    }
    for (const char* known : kKnownEditors) {
        const QString name = QString::fromLatin1(known);
        // An editor missing from the search path is skipped without an entry, so failures names
        // only editors that were tried.
        if (QStandardPaths::findExecutable(name).isEmpty())
            continue;
        const QString failure = startCommandLine(name, file, folder, UnlistedProgram::OwnWindow);
        if (failure.isEmpty())
            return true;
        failures << StartFailure{name, failure};
    }
    return false;
}

} // namespace platform
