#include "app/editor/xml_handoff.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/atomic_file.h"
#include "platform/codepage.h"
#include "platform/gui/document_opener.h"
#include "platform/gui/shell.h"
#include "app/vehicle/blank_text.h"

namespace editor {

namespace {

const QString kXmlExtension = QStringLiteral(".xml");
const QByteArray kLineEnd = QByteArrayLiteral("\r\n");

// A link left at the file's place by someone else would carry the write elsewhere; the file is
// written fresh instead.
bool ClearLinkAt(const QString& path)
{
    const QFileInfo info(path);
    return !info.isSymLink() || QFile::remove(path);
}

} // namespace

QString HandoffFileName(const QString& internalName)
{
    QString name = TrimBlanks(internalName);
    // A separator would lead out of the folder, a NUL would end the path early.
    for (QChar& c : name) {
        if (c == QLatin1Char('/') || c == QDir::separator() || c == QChar::Null)
            c = QLatin1Char('_');
    }
    return name + kXmlExtension;
}

QString HandXmlToProgram(platform::DocumentOpener& documents, const QString& verb, const QString& internalName,
                         const QString& xmlText)
{
    const QString folder = platform::GetTempFolder();
    if (folder.isEmpty())
        return QString();
    const QString path = folder + HandoffFileName(internalName);
    if (!ClearLinkAt(path))
        return QString();
    if (!platform::WriteFileAtomically(path, platform::toAnsi(xmlText) + kLineEnd))
        return QString();
    documents.open(verb, path);
    return path;
}

} // namespace editor
