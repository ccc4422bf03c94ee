#pragma once

#include <QObject>
#include <QVariantList>
#include <QVector>
#include <functional>
#include <type_traits>

#include "platform/component/arguments.h"
#include "platform/component/connection_point.h"

// An event interface as data: one row per event, in its published order, each bound to the Qt
// signal of the source object that raises it. The row's name is the name sinks hear.
//
//     const QVector<Event<Widget>> events = {event("Click", &Widget::Click), ...};
//     for (const Event<Widget>& e : events)
//         e.connect(widget, relay, point);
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

template <class Source, class... P>
Event<Source> event(const char* name, void (Source::*signal)(P...))
{
    return {name, [name, signal](Source& source, QObject* context, const ConnectionPoint& point) {
                QObject::connect(&source, signal, context, [name, &point](P... values) {
                    point.Fire(QLatin1String(name), QVariantList{eventArgument(values)...});
                });
            }};
}

} // namespace platform::component
