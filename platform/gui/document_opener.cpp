#include "platform/gui/document_opener.h"

#include "platform/gui/shell.h"

namespace platform {
namespace {

class ShellOpener final : public DocumentOpener {
public:
    int openDocument(const QString& verb, const QString& file, const QString& parameters, const QString& folder,
                     int show) override
    {
        return ShellOpenDocument(verb, file, parameters, folder, show);
    }
};

DocumentOpener*& installed()
{
    static DocumentOpener* current = nullptr;
    return current;
}

} // namespace

DocumentOpener& documentOpener()
{
    static ShellOpener shell;
    return installed() ? *installed() : shell;
}

DocumentOpener* setDocumentOpener(DocumentOpener* replacement)
{
    DocumentOpener* previous = installed();
    installed() = replacement;
    return previous;
}

} // namespace platform
