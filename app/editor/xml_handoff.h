#pragma once

#include <QString>

namespace platform {
class DocumentOpener;
}

// The XML page's "Edit..." and "Open..." buttons: the object XML goes into a file in the temporary
// folder, named after the vehicle, and the desktop opens it with the program it has for the verb.
namespace editor {

// The file name for an internal name: the name without surrounding blanks, then ".xml". A name that
// is not a plain file name (it holds a folder separator or a NUL) has each of them replaced by "_", so
// the file stays in the temporary folder whatever the name holds.
QString HandoffFileName(const QString& internalName);

// Writes the text (8-bit, its line breaks as they are) and CR LF into the temporary folder under
// HandoffFileName, replacing any file of that name, then opens it with the verb ("Edit" or
// "Open") through `documents`. Gives the file's path; empty, and nothing is opened, when there is
// no temporary folder or the file cannot be written.
QString HandXmlToProgram(platform::DocumentOpener& documents, const QString& verb, const QString& internalName,
                         const QString& xmlText);

} // namespace editor
