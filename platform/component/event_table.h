#pragma once

#include <QObject>
#include <QVariantList>
#include <QVector>
#include <array>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/component/arguments.h"
#include "platform/component/by_reference.h"
#include "platform/component/connection_point.h"
#include "platform/component/type_library.h"

// An event interface as data: one row per event, in its published order, each bound to the Qt
// signal of the source object that raises it. The row's name is the name sinks hear.
//
//     const QVector<Event<Widget>> events = {event("Click", &Widget::Click), ...};
//     for (const Event<Widget>& e : events)
//         e.connect(widget, relay, point);
//
// Sinks receive every argument by reference (by_reference.h): they read it with valueOf, or through
// Arguments, and may store into it. What a sink stores into an argument that the signal passes by
// non-const reference goes back to the signal's emitter, which acts on it (a drop's effect, say);
// a value the argument's type cannot take leaves the emitter's value as it was.
namespace platform::component {

template <class Source>
struct Event {
    const char* name;
    // Raises the event on `point`, with the signal's arguments, whenever `source` emits the
    // signal, for as long as `context` lives.
    std::function<void(Source& source, QObject* context, const ConnectionPoint& point)> connect;
};

// An event argument as sinks receive it: a Qt object (a drag's data) as QObject*, other values as
// a call by name returns them.
template <class T>
QVariant eventArgument(const T& value)
{
    if constexpr (std::is_pointer_v<T> && std::is_base_of_v<QObject, std::remove_cv_t<std::remove_pointer_t<T>>>)
        return QVariant::fromValue(const_cast<QObject*>(static_cast<const QObject*>(value)));
    else
        return toVariant(value);
}

namespace detail {

template <class P>
void takeBack(P&& value, const Arguments& variables, int i)
{
    using T = std::remove_reference_t<P>;
    if constexpr (std::is_lvalue_reference_v<P> && !std::is_const_v<T>) {
        try {
            value = variables.as<T>(i);
        } catch (const ComponentError&) {
        }
    }
}

// Fires `name` with each value in a variable of its own, then hands back what sinks stored.
template <class... P, std::size_t... I>
void raiseByReference(const ConnectionPoint& point, const char* name, std::tuple<P&&...> values,
                      std::index_sequence<I...>)
{
    (void)values;
    QVariantList variables{eventArgument(std::get<I>(values))...};
    QVariantList arguments;
    arguments.reserve(variables.size());
    for (QVariant& v : variables)
        arguments.append(byRef(v));
    point.Fire(QLatin1String(name), arguments);
    const Arguments stored(variables, 0, int(variables.size()));
    (takeBack<P>(std::forward<P>(std::get<I>(values)), stored, int(I)), ...);
}

} // namespace detail

template <class Source, class... P>
Event<Source> event(const char* name, void (Source::*signal)(P...))
{
    return {name, [name, signal](Source& source, QObject* context, const ConnectionPoint& point) {
                QObject::connect(&source, signal, context, [name, &point](P... values) {
                    detail::raiseByReference<P...>(point, name, std::forward_as_tuple(std::forward<P>(values)...),
                                                   std::index_sequence_for<P...>{});
                });
            }};
}

// The rows as the type information lists the event interface's events.
template <class Source>
QVector<MemberInfo> describeEvents(const QVector<Event<Source>>& events)
{
    QVector<MemberInfo> described;
    for (const Event<Source>& e : events)
        described.append({QLatin1String(e.name), 0, QString()});
    return described;
}

} // namespace platform::component
