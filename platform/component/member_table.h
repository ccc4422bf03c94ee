#pragma once

#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>
#include <initializer_list>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/component/arguments.h"
#include "platform/component/component_error.h"
#include "platform/component/dispatch.h"
#include "platform/component/type_library.h"

// A dual interface as data: one row per member, in slot order, with its name, the ways it may be
// called, its help string and its binding to the C++ object `Self`. A call by name is a lookup over
// the rows. Rows are made with the builders below; their kinds follow from the binding.
//
//     const MemberTable<Widget> members = {
//         property("Caption", "The window's title.", &Widget::Caption, &Widget::Caption),
//         readOnly("Count", "", &Widget::Count),
//         method("Refresh", "Repaint now.", &Widget::Refresh),
//         method<Widget>("Move", "", 2, 3, [](Widget& w, Arguments& a) {
//             w.Move(a.long32(0), a.long32(1), a.long32(2, -1));
//             return QVariant();
//         }),
//     };
//     QVariant Widget::Invoke(const QString& name, int kind, const QVariantList& args)
//     {
//         return members.invoke(*this, name, kind, args);
//     }
namespace platform::component {

template <class Self>
struct Member {
    const char* name;
    int kinds;        // the CallKind values the member answers to
    const char* help; // the type library's help string, "" where it gives none
    // A property: read, and assigned from its new value (the call's only argument).
    std::function<QVariant(Self&)> get;
    std::function<void(Self&, const Arguments& value)> put;
    // A method, and the range of argument counts it takes.
    std::function<QVariant(Self&, Arguments& args)> call;
    int minArguments = 0;
    int maxArguments = 0;
};

template <class Self>
class MemberTable {
public:
    MemberTable(std::initializer_list<Member<Self>> rows) : rows_(rows) {}

    const QVector<Member<Self>>& rows() const { return rows_; }

    // The rows as the type information lists the interface's members.
    QVector<MemberInfo> describe() const
    {
        QVector<MemberInfo> members;
        for (const Member<Self>& m : rows_)
            members.append({QLatin1String(m.name), m.kinds, QString::fromUtf8(m.help)});
        return members;
    }

    // The member named `name` in any letter case, or nullptr.
    const Member<Self>* find(const QString& name) const
    {
        for (const Member<Self>& m : rows_)
            if (isMember(name, m.name))
                return &m;
        return nullptr;
    }

    // Dispatch::Invoke over the rows: an assignment (kCallPut, kCallPutRef) goes to the property's
    // setter with one argument; any other kind reads a property with none, or calls a method with
    // its range. Error 438 for an unknown member or an assignment to one without a setter, 450 for
    // a count outside the range.
    QVariant invoke(Self& self, const QString& name, int kind, const QVariantList& args) const
    {
        const Member<Self>* m = find(name);
        if (!m)
            raise(kErrNoSuchMember);
        if (kind & (kCallPut | kCallPutRef)) {
            if (!m->put)
                raise(kErrNoSuchMember);
            m->put(self, Arguments(args, 1, 1));
            return {};
        }
        if (m->get) {
            Arguments(args, 0, 0);
            return m->get(self);
        }
        Arguments a(args, m->minArguments, m->maxArguments);
        return m->call(self, a);
    }

private:
    QVector<Member<Self>> rows_;
};

// Values that are objects are assigned by reference (Set in a script), all others by value.
template <class T>
constexpr int assignmentKind()
{
    return std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, QString> ? kCallPut : kCallPutRef;
}

// A property read through `T get() const` and assigned through `void set(U)`, the argument read as
// U's type (Arguments::as).
template <class Self, class T, class U>
Member<Self> property(const char* name, const char* help, T (Self::*get)() const, void (Self::*set)(U))
{
    using Value = std::decay_t<U>;
    return {name, kCallGet | assignmentKind<Value>(), help,
            [get](Self& self) { return toVariant((self.*get)()); },
            [set](Self& self, const Arguments& value) { (self.*set)(value.as<Value>(0)); },
            {}, 0, 0};
}

template <class Self, class T>
Member<Self> readOnly(const char* name, const char* help, T (Self::*get)() const)
{
    return {name, kCallGet, help, [get](Self& self) { return toVariant((self.*get)()); }, {}, {}, 0, 0};
}

namespace detail {
// Whether a parameter of type P is one the member may change (a non-const reference).
template <class P>
constexpr bool isOutParameter = std::is_lvalue_reference_v<P> && !std::is_const_v<std::remove_reference_t<P>>;

template <class P, class V>
void writeBack(Arguments& a, int i, const V& value)
{
    if constexpr (isOutParameter<P>)
        a.write(i, toVariant(value));
}

template <class Self, class R, class... P, std::size_t... I>
QVariant callWith(Self& self, R (Self::*fn)(P...), Arguments& a, std::index_sequence<I...>)
{
    // Braces read the arguments left to right, so the first bad one is the one reported.
    std::tuple<std::decay_t<P>...> values{a.as<std::decay_t<P>>(int(I))...};
    (void)a;
    (void)values;
    QVariant result;
    if constexpr (std::is_void_v<R>)
        (self.*fn)(std::get<I>(values)...);
    else
        result = toVariant((self.*fn)(std::get<I>(values)...));
    // What the member put into its reference parameters goes back to the caller's variables.
    (writeBack<P>(a, int(I), std::get<I>(values)), ...);
    return result;
}
} // namespace detail

// A method whose arguments are all required, each read as its parameter's type; the call returns
// the method's result, and a parameter the method takes by non-const reference is written back to
// the caller's variable.
template <class Self, class R, class... P>
Member<Self> method(const char* name, const char* help, R (Self::*fn)(P...))
{
    auto call = [fn](Self& self, Arguments& a) {
        return detail::callWith(self, fn, a, std::index_sequence_for<P...>{});
    };
    return {name, kCallMethod, help, {}, {}, call, int(sizeof...(P)), int(sizeof...(P))};
}

// A method bound by hand: optional arguments with their defaults, by-reference outputs.
template <class Self>
Member<Self> method(const char* name, const char* help, int minArguments, int maxArguments,
                    std::function<QVariant(Self&, Arguments&)> call)
{
    return {name, kCallMethod, help, {}, {}, std::move(call), minArguments, maxArguments};
}

} // namespace platform::component
