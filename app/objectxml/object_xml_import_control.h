#pragma once

#include <QString>
#include <optional>

namespace editor {
class VehicleDefinition;
}

// Setting one field of the vehicle definition from a value read out of object XML.
namespace objectxml {

// A failure that ends an import, numbered as the program's runtime errors are.
struct ImportError {
    int number = 0;
    QString description;
};

ImportError InvalidArgumentError();    // 5: a name or path the step cannot take apart
ImportError OverflowError();           // 6: a number outside the signed 32-bit range
ImportError NoSuchFieldError();        // 9: a field or index that does not exist
ImportError NotANumberError();         // 13: a text that should be a number
ImportError MissingAttributeError(const QString& element, const QString& attribute); // 94
ImportError TooManyAttributesError(const QString& element, qsizetype attributes);  // 6

// Sets the field `name` (any letter case; `index` 0..3 for array fields, -1 otherwise) from `value`:
// text fields take the text; the sprite folder takes the folder part of a sprite's path written
// with doubled separators; option fields select the first item whose code is `value` read as a
// whole number and keep their selection when none has it; the compatible list gains `value`.
// Returns the failure, if any; a failure may leave the field already set (the sprite folder).
std::optional<ImportError> SetControlValue(editor::VehicleDefinition& definition, const QString& name,
                                           const QString& value, int index);

} // namespace objectxml
