#include "platform/gui/document_opener.h"

#include "platform/gui/shell.h"

namespace platform {
namespace {

class DesktopShell final : public DocumentOpener {
public:
    void open(const QString& verb, const QString& file) override { ShellOpenDocument(verb, file); }
};

} // namespace

DocumentOpener& DesktopOpener()
{
    static DesktopShell shell;
    return shell;
}

} // namespace platform
