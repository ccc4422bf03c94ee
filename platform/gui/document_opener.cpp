#include "platform/gui/document_opener.h"

#include "platform/gui/shell.h"
#include "platform/replaceable.h"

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

Replaceable<DocumentOpener>& seam()
{
    static Replaceable<DocumentOpener> opener;
    return opener;
}

} // namespace

DocumentOpener& documentOpener()
{
    static ShellOpener shell;
    return seam().inForce(shell);
}

DocumentOpener* setDocumentOpener(DocumentOpener* replacement)
{
    return seam().install(replacement);
}

} // namespace platform
