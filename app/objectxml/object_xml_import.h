#pragma once

#include <QString>
#include <optional>

#include "app/objectxml/object_xml_import_control.h"

class QWidget;

namespace editor {
class VehicleDefinition;
}

// Reading object XML back into the vehicle definition. Only the elements that the writer derives
// from one field are read; constant and derived elements are computed again by the next generation.
namespace objectxml {

// Reads the file's bytes as Windows-1252 (whatever its declaration says) and imports the text. A
// path that does not exist is created empty, which imports nothing; a file that cannot be read is
// reported to the user and imports nothing.
void ImportXMLFile(const QString& path, editor::VehicleDefinition& definition, QWidget* owner);

// Imports `text` and reports the first failure in an "XML Error: " message box. Text that is not
// well-formed XML imports nothing and is not reported.
void ImportXML(const QString& text, editor::VehicleDefinition& definition, QWidget* owner);

// The import itself, without the message: every field it reaches is set; the first failure ends it
// and is returned, the fields set before it keeping their new values. A text with an element that
// carries far more attributes than object XML has is a failure before any field is set.
std::optional<ImportError> ApplyObjectXml(const QString& text, editor::VehicleDefinition& definition);

// The message text of a failure: "XML Error: " number " (" description ")".
QString ImportErrorMessage(const ImportError& error);

} // namespace objectxml
