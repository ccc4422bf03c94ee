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
// the rows. Rows are made with the builders below; their kinds follow from the binding, and a
// member's optional arguments take the defaults its row gives (the constants its C++ declaration
// gives as default arguments).
//
//     const MemberTable<Widget> members = {
//         property("Caption", "The window's title.", &Widget::Caption, &Widget::Caption),
//         readOnly("Count", "", &Widget::Count),
//         readOnly("Find", "", &Widget::Find, Widget::kFromTheStart),  // Find(name, after = kFromTheStart)
//         method("Refresh", "Repaint now.", &Widget::Refresh),
//         method<Widget>("Corners", "", 0, 2, [](Widget& w, Arguments& a) { ... }),  // bound by hand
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
    // A read, or a method's call, and the range of argument counts it takes.
    std::function<QVariant(Self&, Arguments& args)> call;
    int minArguments = 0;
    int maxArguments = 0;
    // An assignment: the index arguments of an indexed property, then the new value.
    std::function<void(Self&, const Arguments& args)> put = {};
    int putArguments = 1;
    // The member a script reaches through the object alone, by the empty name.
    bool isDefault = false;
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

    // The member named `name` in any letter case, as scripts name members (the default member for
    // ""), or nullptr.
    const Member<Self>* find(const QString& name) const
    {
        for (const Member<Self>& m : rows_)
            if (name.isEmpty() ? m.isDefault : name.compare(QLatin1String(m.name), Qt::CaseInsensitive) == 0)
                return &m;
        return nullptr;
    }

    // Dispatch::Invoke over the rows: an assignment (kCallPut, kCallPutRef) goes to the property's
    // setter with its index arguments and the value; any other kind reads a property or calls a
    // method with its range. Error 438 for an unknown member or an assignment to one without a
    // setter, 450 for a count outside the range.
    QVariant invoke(Self& self, const QString& name, int kind, const QVariantList& args) const
    {
        const Member<Self>* m = find(name);
        if (!m)
            raise(kErrNoSuchMember);
        if (kind & (kCallPut | kCallPutRef)) {
            if (!m->put)
                raise(kErrNoSuchMember);
            m->put(self, Arguments(args, m->putArguments, m->putArguments));
            return {};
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

// The default of an optional parameter whose C++ default is its type's empty value ("", no object),
// for rows whose defaults would otherwise spell that value out again.
struct EmptyDefault {};
inline constexpr EmptyDefault emptyDefault{};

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

// Argument I of N as type T; a missing one among the last sizeof...(D) takes its default.
template <class T, std::size_t I, std::size_t N, class... D>
T argument(const Arguments& a, const std::tuple<D...>& defaults)
{
    constexpr std::size_t firstOptional = N - sizeof...(D);
    if constexpr (I >= firstOptional) {
        using Default = std::tuple_element_t<I - firstOptional, std::tuple<D...>>;
        if (!a.has(int(I))) {
            if constexpr (std::is_same_v<Default, EmptyDefault>)
                return T{};
            else
                return T(std::get<I - firstOptional>(defaults));
        }
    }
    (void)defaults;
    return a.as<T>(int(I));
}

// Reads the arguments as the parameters P, calls `fn` with them and returns its result R.
template <class R, class... P, class Fn, class... D, std::size_t... I>
QVariant callWith(const Fn& fn, Arguments& a, const std::tuple<D...>& defaults, std::index_sequence<I...>)
{
    static_assert(sizeof...(D) <= sizeof...(P), "more defaults than parameters");
    // Braces read the arguments left to right, so the first bad one is the one reported.
    std::tuple<std::decay_t<P>...> values{argument<std::decay_t<P>, I, sizeof...(P)>(a, defaults)...};
    (void)a;
    (void)defaults;
    QVariant result;
    if constexpr (std::is_void_v<R>)
        std::apply(fn, values);
    else
        result = toVariant(std::apply(fn, values));
    // What the member put into its reference parameters goes back to the caller's variables.
    (writeBack<P>(a, int(I), std::get<I>(values)), ...);
    return result;
}

// The call of a member function (const or not) of Self with parameters P and result R.
template <class Self, class R, class... P, class Fn, class... D>
std::function<QVariant(Self&, Arguments&)> boundCall(Fn fn, std::tuple<D...> defaults)
{
    return [fn, defaults](Self& self, Arguments& a) {
        return callWith<R, P...>([&self, fn](auto&... values) -> R { return (self.*fn)(values...); }, a, defaults,
                                 std::index_sequence_for<P...>{});
    };
}

template <class Self, class R, class... P, class Fn, class... D>
Member<Self> boundMember(const char* name, int kinds, const char* help, Fn fn, const D&... defaults)
{
    return {name, kinds, help, boundCall<Self, R, P...>(fn, std::make_tuple(defaults...)),
            int(sizeof...(P) - sizeof...(D)), int(sizeof...(P))};
}
} // namespace detail

// A method, each argument read as its parameter's type. The call returns the method's result, and
// a parameter the method takes by non-const reference is written back to the caller's variable.
// Defaults, when given, are those of the last parameters, which a call may then leave out.
template <class Self, class R, class... P, class... D>
Member<Self> method(const char* name, const char* help, R (Self::*fn)(P...), const D&... defaults)
{
    return detail::boundMember<Self, R, P...>(name, kCallMethod, help, fn, defaults...);
}
template <class Self, class R, class... P, class... D>
Member<Self> method(const char* name, const char* help, R (Self::*fn)(P...) const, const D&... defaults)
{
    return detail::boundMember<Self, R, P...>(name, kCallMethod, help, fn, defaults...);
}

// A method bound by hand: optional arguments with their defaults, by-reference outputs.
template <class Self>
Member<Self> method(const char* name, const char* help, int minArguments, int maxArguments,
                    std::function<QVariant(Self&, Arguments&)> call)
{
    return {name, kCallMethod, help, std::move(call), minArguments, maxArguments};
}

// A read-only property, read through `get`; one that takes arguments (a lookup) is bound as a
// method is.
template <class Self, class R, class... P, class... D>
Member<Self> readOnly(const char* name, const char* help, R (Self::*get)(P...) const, const D&... defaults)
{
    return detail::boundMember<Self, R, P...>(name, kCallGet, help, get, defaults...);
}
template <class Self, class R, class... P, class... D>
Member<Self> readOnly(const char* name, const char* help, R (Self::*get)(P...), const D&... defaults)
{
    return detail::boundMember<Self, R, P...>(name, kCallGet, help, get, defaults...);
}

// A property read through `T get() const` and assigned through `void set(U)`, the argument read as
// U's type (Arguments::as).
template <class Self, class T, class U>
Member<Self> property(const char* name, const char* help, T (Self::*get)() const, void (Self::*set)(U))
{
    using Value = std::decay_t<U>;
    Member<Self> m = readOnly(name, help, get);
    m.kinds |= assignmentKind<Value>();
    m.put = [set](Self& self, const Arguments& a) { (self.*set)(a.as<Value>(0)); };
    return m;
}

// A property with an index: read through `T get(I) const`, assigned through `void set(I, U)` with
// the index and then the new value.
template <class Self, class T, class I, class U>
Member<Self> indexedProperty(const char* name, const char* help, T (Self::*get)(I) const, void (Self::*set)(I, U))
{
    using Index = std::decay_t<I>;
    using Value = std::decay_t<U>;
    Member<Self> m = readOnly(name, help, get);
    m.kinds |= assignmentKind<Value>();
    m.put = [set](Self& self, const Arguments& a) {
        const Index index = a.as<Index>(0);
        (self.*set)(index, a.as<Value>(1));
    };
    m.putArguments = 2;
    return m;
}

// The row as the object's default member as well, which a script calls by the object alone.
template <class Self>
Member<Self> defaultMember(Member<Self> m)
{
    m.isDefault = true;
    return m;
}

} // namespace platform::component
