#include "simfile/text_editor.h"

#include "platform/application_list.h"
#include "platform/program_start.h"

namespace quillset {
namespace {

const QByteArray kPlainText = QByteArrayLiteral("text/plain");
const char* const kKnownEditors[] = {"gnome-text-editor", "gedit", "kate", "kwrite", "mousepad",
                                     "pluma", "xed", "featherpad", "leafpad", "geany"};

} // namespace

bool StartTextEditor(const QString& file)
{
    if (const std::optional<platform::Application> editor = platform::defaultApplicationForType(kPlainText);
        editor && platform::startApplication(editor->id, file, QString()).isEmpty())
        return true;
    for (const char* name : kKnownEditors) {
        if (platform::startCommandLine(QString::fromLatin1(name), file, QString()).isEmpty())
            return true;
    }
    return false;
}

} // namespace quillset
