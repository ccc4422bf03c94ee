#include "app/objectxml/object_xml_import_control.h"

#include <QDir>

#include "app/vehicle/vehicle_definition.h"
#include "app/vehicle/whole_number.h"
#include "platform/component/component_error.h"
#include "platform/path_limits.h"

namespace objectxml {
namespace {

namespace pc = platform::component;

const QString kSpriteFolderField = QStringLiteral("txtSpriteFolder");

// The writer doubles the backslashes of a sprite's path; a doubled native separator is taken the
// same way. The folder is everything up to the last separator.
QString SpriteFolderOf(QString path)
{
    const QString backslash = QStringLiteral("\\");
    path.replace(backslash + backslash, backslash);
    const QString separator = QDir::separator();
    path.replace(separator + separator, separator);
    const int last = path.lastIndexOf(separator);
    return last < 0 ? QString() : path.left(last + 1);
}

// The program's run-time errors carry the component layer's numbers and descriptions.
ImportError RuntimeError(int number)
{
    return {number, pc::ComponentError::standardDescription(number)};
}

} // namespace

ImportError InvalidArgumentError()
{
    return RuntimeError(pc::kErrInvalidCall);
}

ImportError OverflowError()
{
    return RuntimeError(pc::kErrOverflow);
}

ImportError NoSuchFieldError()
{
    return RuntimeError(pc::kErrSubscript);
}

ImportError NotANumberError()
{
    return RuntimeError(pc::kErrTypeMismatch);
}

ImportError MissingAttributeError(const QString& element, const QString& attribute)
{
    ImportError error = RuntimeError(pc::kErrInvalidUseOfNull);
    error.description += QStringLiteral(": %1 without attribute %2").arg(element, attribute);
    return error;
}

ImportError TooManyAttributesError(const QString& element, qsizetype attributes)
{
    ImportError error = OverflowError();
    error.description += QStringLiteral(": %1 with %2 attributes").arg(element).arg(attributes);
    return error;
}

std::optional<ImportError> SetControlValue(editor::VehicleDefinition& definition, const QString& name,
                                           const QString& value, int index)
{
    if (!editor::VehicleDefinition::isField(name, index))
        return NoSuchFieldError();
    const editor::FieldDef* field = editor::FindField(name);

    switch (field->kind) {
    case editor::FieldKind::Text:
        if (field->name == kSpriteFolderField) {
            const QString folder = SpriteFolderOf(value);
            // The folder is set before its box: one too long to show compacted is kept, and its
            // box keeps the text it had.
            if (folder.size() >= platform::kCompactPathBufferLength) {
                definition.setSpriteFolderUnshown(folder);
                return InvalidArgumentError();
            }
            definition.setSpriteFolder(folder);
            return std::nullopt;
        }
        definition.setText(name, index, value);
        return std::nullopt;
    case editor::FieldKind::Option: {
        const editor::WholeNumber code = editor::ReadWholeNumber(value);
        if (code.error == editor::WholeNumberError::NotANumber)
            return NotANumberError();
        if (code.error == editor::WholeNumberError::Overflow)
            return OverflowError();
        // A code that the field does not offer leaves its selection as it is.
        definition.setCode(name, index, code.value);
        return std::nullopt;
    }
    case editor::FieldKind::List:
        definition.addCompatible(value);
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace objectxml
