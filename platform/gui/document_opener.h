#pragma once

#include <QString>

// How the program's windows open documents and addresses with other programs: one installable
// seam, so that tests see what would be opened while the desktop starts nothing. The default is the
// desktop shell (ShellOpenDocument). The platform's GUI part is a shared library, so the program,
// its libraries and their tests see one seam.
namespace platform {

class DocumentOpener {
public:
    virtual ~DocumentOpener() = default;
    // As ShellOpenDocument: verb, file or address, parameters, working folder, window style; above
    // 32 when it was opened.
    virtual int openDocument(const QString& verb, const QString& file, const QString& parameters,
                             const QString& folder, int show) = 0;
};

// The opener in force: the desktop shell unless a test installed another.
DocumentOpener& documentOpener();
// Installs a replacement (not owned) and returns the one it replaces; nullptr goes back to the
// desktop shell.
DocumentOpener* setDocumentOpener(DocumentOpener* replacement);

} // namespace platform
