#pragma once

#include <QByteArray>
#include <QString>

#include "app/vehicle/vehicle_fields.h"

// The definition file (.def): one "name=value" or "name(index)=value" line per field in field
// order, each ended by CR LF, then one empty line; Windows-1252 text without header.
namespace editor {

class VehicleDefinition;

// Splits off the text in front of the first `delimiter` (exact case) and removes it and the
// delimiter from `source`. Without a delimiter: "" and `source` stays as it is.
QString NextToken(QString& source, const QString& delimiter);

// Whether this entry of the field order is an element of an array field.
bool IsControlArray(const FieldRef& field);

// Every field line with its CR LF (txtCompatible has none), without the final empty line. Line
// breaks inside a value are written as blanks; NULs and empty items of the list are left out.
QString SaveFormControls(const VehicleDefinition& vehicle);

// Applies a definition text line by line, up to the first empty line; a last line without CR LF
// is not applied. Lines that address no field, and option codes the field's table lacks, are
// skipped silently. Each field set raises its change as a user edit would.
void LoadFormControls(VehicleDefinition& vehicle, const QString& text);

// The bytes of a definition file: SaveFormControls and the final CR LF, in Windows-1252.
QByteArray DefinitionFileBytes(const VehicleDefinition& vehicle);

// Replaces `path` atomically with the definition file of `vehicle`; on failure the file that stood
// there is untouched and `error` says why.
bool SaveDefinitionFile(const QString& path, const VehicleDefinition& vehicle, QString* error = nullptr);

// Reads a whole definition file as text. A file that does not exist yet (the open dialog agreed to
// create it) is created empty and gives "". False with `error` when it cannot be read or created.
bool ReadDefinitionFile(const QString& path, QString* text, QString* error = nullptr);

} // namespace editor
