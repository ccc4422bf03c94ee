#pragma once

#include <QApplication>
#include <QObject>
#include <QTimer>
#include <functional>

// Hands the modal widget of type T to `act` once it is up, from the event loop that runs it; the
// wait ends with `owner`.
template <typename T>
void whenModal(QObject& owner, std::function<void(T*)> act)
{
    auto* poll = new QTimer(&owner);
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        if (auto* widget = qobject_cast<T*>(QApplication::activeModalWidget())) {
            poll->deleteLater();
            poll->stop();
            act(widget);
        }
    });
    poll->start(10);
}
