#include "platform/component/connection_point.h"

#include "platform/component/component_error.h"

namespace platform::component {

quint32 ConnectionPoint::Advise(Handler handler)
{
    const quint32 cookie = nextCookie_++;
    sinks_.append({cookie, std::move(handler)});
    return cookie;
}

void ConnectionPoint::Unadvise(quint32 cookie)
{
    for (int i = 0; i < sinks_.size(); ++i) {
        if (sinks_.at(i).cookie == cookie) {
            sinks_.removeAt(i);
            return;
        }
    }
    raise(kErrInvalidCall);
}

void ConnectionPoint::Fire(const QString& event, const QVariantList& args) const
{
    const QVector<Sink> sinks = sinks_;
    for (const Sink& sink : sinks)
        if (sink.handler)
            sink.handler(event, args);
}

} // namespace platform::component
