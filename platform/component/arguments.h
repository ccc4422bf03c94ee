#pragma once

#include <QMap>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <type_traits>

#include "platform/component/by_reference.h"
#include "platform/component/component_error.h"
#include "platform/component/object.h"

// The values of a call by name: arguments read by position as the types members take, and the
// C++ values members return made into variants. Numbers convert as scripts convert them (text that
// reads as a number is one, fractions round halves to the even neighbour); a value that is no
// number raises error 13, one that does not fit raises 6. A missing argument (none at that
// position, or an empty variant) reads as the reader's fallback.
namespace platform::component {

class Arguments {
public:
    // Raises error 450 unless the call passed between min and max arguments.
    Arguments(const QVariantList& args, int min, int max);

    int count() const { return int(args_.size()); }
    bool has(int i) const;
    // The caller's value at i (an empty variant when missing), its variable's value when passed by
    // reference. Every reader below reads through here.
    const QVariant& at(int i) const;

    QString string(int i, const QString& fallback = QString()) const;
    bool boolean(int i, bool fallback = false) const;
    // Integer: signed 16 bits.
    qint16 integer(int i, qint16 fallback = 0) const;
    // Long: signed 32 bits.
    qint32 long32(int i, qint32 fallback = 0) const;
    // Single: a 32-bit float.
    float single(int i, float fallback = 0.0f) const;
    // OLE_COLOR: 32 bits, given signed (a system colour as a negative Long) or unsigned.
    quint32 colour(int i, quint32 fallback = 0) const;
    // A list of exactly `size` values (an array or a record given as one), or error 13.
    QVariantList list(int i, int size) const;
    // A component object, or a component interface of it (error 13 when it has none).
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
    // A value that travels as itself (a device handle, a font): exactly a T, or error 13. Missing,
    // it is T's empty value (no object, for a handle).
    template <class T>
    T value(int i) const
    {
        const QVariant& v = at(i);
        if (!v.isValid())
            return T{};
        if (v.metaType() != QMetaType::fromType<T>())
            raise(kErrTypeMismatch);
        return v.value<T>();
    }

    // Argument i as the C++ type of a member's parameter: bool, qint16 (Integer), qint32 (Long),
    // float (Single), quint32 (OLE_COLOR, the interfaces' only unsigned 32-bit type), QString, an
    // enumeration (Long), a component interface Ref<I>, or a value read by value<T>.
    template <class T>
    T as(int i) const;

    // By-reference parameters: the member hands back through write what it put into parameter i,
    // which goes into the caller's variable when the caller passed one. A member may also return
    // the written values, in parameter order, through outputs().
    void write(int i, const QVariant& value);
    QVariantList outputs() const { return written_.values(); }

private:
    double number(int i) const;

    const QVariantList& args_;
    QMap<int, QVariant> written_;
};

// Whether T is a reference to a component interface, and which.
template <class T>
struct InterfaceOf {
    static constexpr bool isRef = false;
};
template <class I>
struct InterfaceOf<Ref<I>> {
    static constexpr bool isRef = true;
    using type = I;
};

template <class T>
T Arguments::as(int i) const
{
    if constexpr (std::is_same_v<T, bool>)
        return boolean(i);
    else if constexpr (std::is_same_v<T, qint16>)
        return integer(i);
    else if constexpr (std::is_same_v<T, qint32>)
        return long32(i);
    else if constexpr (std::is_same_v<T, float>)
        return single(i);
    else if constexpr (std::is_same_v<T, quint32>)
        return colour(i);
    else if constexpr (std::is_same_v<T, QString>)
        return string(i);
    else if constexpr (std::is_enum_v<T>)
        return T(long32(i));
    else if constexpr (std::is_same_v<T, ObjectRef>)
        return object(i);
    else if constexpr (InterfaceOf<T>::isRef)
        return object<typename InterfaceOf<T>::type>(i);
    else
        return value<T>(i);
}

// What a call by name returns for a member's C++ result: numbers, flags and text as themselves
// (enumerations as Long), component objects as ObjectRef, anything else (handles, fonts) as itself.
inline QVariant toVariant(const ObjectRef& o) { return QVariant::fromValue(o); }
template <class T>
QVariant toVariant(const Ref<T>& o) { return QVariant::fromValue(ObjectRef(o.get())); }
template <class T>
QVariant toVariant(const T& value)
{
    if constexpr (std::is_enum_v<T>)
        return QVariant(qint32(value));
    else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, QString> || std::is_same_v<T, QVariant>)
        return QVariant(value);
    else
        return QVariant::fromValue(value);
}

} // namespace platform::component
