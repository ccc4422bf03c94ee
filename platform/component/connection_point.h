#pragma once

#include <QString>
#include <QVariantList>
#include <QVector>
#include <functional>

// The source of one event interface: callers advise a callback and get a cookie to unadvise with.
// Events are raised synchronously, by name with their arguments, on the caller's thread.
namespace platform::component {

class ConnectionPoint {
public:
    using Handler = std::function<void(const QString& event, const QVariantList& args)>;

    quint32 Advise(Handler handler);
    // Error 5 for a cookie that is not advised.
    void Unadvise(quint32 cookie);
    int connectionCount() const { return int(sinks_.size()); }

    // Calls every sink advised when the event starts; a sink may unadvise during the call.
    void Fire(const QString& event, const QVariantList& args) const;

private:
    struct Sink {
        quint32 cookie;
        Handler handler;
    };
    QVector<Sink> sinks_;
    quint32 nextCookie_ = 1;
};

} // namespace platform::component
