#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

#include "platform/component/component_error.h"
#include "platform/component/object.h"

// Dual interfaces: besides their C++ function table, objects can be called by member name, as a
// script would. Objects travel in a QVariant as ObjectRef.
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

// Reading the arguments of a call by name.
class Arguments {
public:
    // Raises error 450 unless the call passed between min and max arguments.
    Arguments(const QVariantList& args, int min, int max);

    int count() const { return int(args_.size()); }
    bool has(int i) const;
    QString string(int i, const QString& fallback = QString()) const;
    // A signed 16-bit value: error 6 when the number does not fit, 13 when it is no number.
    qint16 integer(int i, qint16 fallback = 0) const;
    bool boolean(int i, bool fallback = false) const;
    ObjectRef object(int i) const;
    template <class I>
    Ref<I> object(int i) const
    {
        const ObjectRef o = object(i);
        if (!o)
            return {};
        Ref<I> r = query<I>(o);
        if (!r)
            raise(kErrTypeMismatch);
        return r;
    }

private:
    const QVariantList& args_;
};

inline QVariant toVariant(const ObjectRef& o) { return QVariant::fromValue(o); }
template <class T>
QVariant toVariant(const Ref<T>& o) { return QVariant::fromValue(ObjectRef(o.get())); }

// A property called by name: read with no argument, assigned with the value as the only one
// (`set` reads it from the arguments). Other counts raise error 450.
template <class Get, class Set>
QVariant propertyCall(bool put, const QVariantList& args, Get get, Set set)
{
    if (put) {
        Arguments(args, 1, 1);
        set();
        return {};
    }
    Arguments(args, 0, 0);
    return get();
}

// Whether `name` names the member `member` (case blind, as names are in scripts).
inline bool isMember(const QString& name, const char* member)
{
    return name.compare(QLatin1String(member), Qt::CaseInsensitive) == 0;
}

} // namespace platform::component
