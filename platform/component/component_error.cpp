#include "platform/component/component_error.h"

namespace platform::component {

ComponentError::ComponentError(int number, const QString& description)
    : number_(number), description_(description.isEmpty() ? standardDescription(number) : description)
{
    what_ = QStringLiteral("Run-time error %1: %2").arg(number_).arg(description_).toStdString();
}

QString ComponentError::standardDescription(int number)
{
    switch (number) {
    case kErrInvalidCall: return QStringLiteral("Invalid procedure call or argument");
    case kErrOverflow: return QStringLiteral("Overflow");
    case kErrSubscript: return QStringLiteral("Subscript out of range");
    case kErrDivisionByZero: return QStringLiteral("Division by zero");
    case kErrTypeMismatch: return QStringLiteral("Type mismatch");
    case kErrFileNotFound: return QStringLiteral("File not found");
    case kErrFileAccess: return QStringLiteral("Path/File access error");
    case kErrObjectNotSet: return QStringLiteral("Object variable or With block variable not set");
    case kErrInvalidUseOfNull: return QStringLiteral("Invalid use of Null");
    case kErrCannotCreate: return QStringLiteral("ActiveX component can't create object");
    case kErrNoSuchMember: return QStringLiteral("Object doesn't support this property or method");
    case kErrWrongArguments:
        return QStringLiteral("Wrong number of arguments or invalid property assignment");
    case kErrDuplicateKey: return QStringLiteral("This key is already associated with an element of this collection");
    default: return QString();
    }
}

void raise(int number, const QString& description)
{
    throw ComponentError(number, description);
}

} // namespace platform::component
