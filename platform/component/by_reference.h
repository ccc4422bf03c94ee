#pragma once

#include <QMetaType>
#include <QVariant>

// Arguments by reference: a caller hands over its own variable, the call reads the variable's value
// and may store a new one into it, which the caller sees when the call returns (a script's ByRef).
//
//     QVariant width = 0, height = 0;
//     canvas->Invoke("FullScreen", kCallMethod, {byRef(width), byRef(height)});
//     // width and height now hold the display's size
//
// The reference points at the caller's variable and is good for the length of the call only.
namespace platform::component {

class ByRef {
public:
    ByRef() = default;
    explicit ByRef(QVariant* variable) : variable_(variable) {}
    QVariant* variable() const { return variable_; }
    bool operator==(const ByRef& o) const { return variable_ == o.variable_; }

private:
    QVariant* variable_ = nullptr;
};

} // namespace platform::component

Q_DECLARE_METATYPE(platform::component::ByRef)

namespace platform::component {

// An argument that refers to `variable`. A variable that already holds a reference passes that
// reference on, so a call can hand its own by-reference arguments to another.
inline QVariant byRef(QVariant& variable)
{
    if (variable.metaType() == QMetaType::fromType<ByRef>())
        return variable;
    return QVariant::fromValue(ByRef(&variable));
}

inline bool isByRef(const QVariant& argument)
{
    return argument.metaType() == QMetaType::fromType<ByRef>() && argument.value<ByRef>().variable();
}

// The value of an argument: its variable's value when it is passed by reference.
inline const QVariant& valueOf(const QVariant& argument)
{
    return isByRef(argument) ? *argument.value<ByRef>().variable() : argument;
}

// Stores `value` into the argument's variable. An argument passed by value is the caller's copy:
// what is stored into it goes nowhere, as in a script.
inline void store(const QVariant& argument, const QVariant& value)
{
    if (isByRef(argument))
        *argument.value<ByRef>().variable() = value;
}

} // namespace platform::component
