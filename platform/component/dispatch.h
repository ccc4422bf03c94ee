#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

#include "platform/component/arguments.h"
#include "platform/component/component_error.h"
#include "platform/component/object.h"

// Dual interfaces: besides their C++ function table, objects can be called by member name, as a
// script would (member_table.h makes that call a lookup over rows). Objects travel in a QVariant as
// ObjectRef.
namespace platform::component {

inline constexpr QUuid kIID_IDispatch{0x00020400, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};

enum CallKind : int {
    kCallMethod = 1,
    kCallGet = 2,
    kCallPut = 4,
    kCallPutRef = 8,
};

class Dispatch : public Object {
public:
    static constexpr QUuid IID = kIID_IDispatch;

    // Calls the member `name` (any letter case) as a method, property read or property write; a
    // property write takes the new value as its last argument. Unknown members raise error 438,
    // wrong argument counts 450; the member's own errors pass through.
    virtual QVariant Invoke(const QString& name, int kind, const QVariantList& args) = 0;

    bool Supports(const QUuid& iid) const override;

protected:
    using Object::Object;
};

} // namespace platform::component
