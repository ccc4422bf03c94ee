#include "platform/gui/frame_extents.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

namespace platform {
namespace {

#if QT_CONFIG(xcb)

template <class Reply>
struct ReplyPtr {
    Reply* reply;
    ~ReplyPtr() { std::free(reply); }
    Reply* operator->() const { return reply; }
    explicit operator bool() const { return reply != nullptr; }
};

xcb_connection_t* Connection()
{
    // qGuiApp would cast a plain QCoreApplication (a console host) to QGuiApplication.
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    auto* x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

struct Atoms {
    xcb_atom_t request = XCB_ATOM_NONE;
    xcb_atom_t extents = XCB_ATOM_NONE;
};

// Both names are asked at once, the first time they are needed; the program has one connection.
const Atoms& TheAtoms(xcb_connection_t* c)
{
    static const Atoms atoms = [c] {
        auto ask = [c](const char* name) { return xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name); };
        const xcb_intern_atom_cookie_t request = ask("_NET_REQUEST_FRAME_EXTENTS");
        const xcb_intern_atom_cookie_t extents = ask("_NET_FRAME_EXTENTS");
        auto answer = [c](xcb_intern_atom_cookie_t cookie) {
            const ReplyPtr<xcb_intern_atom_reply_t> reply{xcb_intern_atom_reply(c, cookie, nullptr)};
            return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        };
        return Atoms{answer(request), answer(extents)};
    }();
    return atoms;
}

// Hears the window manager set _NET_FRAME_EXTENTS on the windows someone waits for.
class AnnouncementWatch : public QObject, public QAbstractNativeEventFilter {
public:
    explicit AnnouncementWatch(xcb_atom_t extents) : QObject(QCoreApplication::instance()), extents_(extents)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    void add(xcb_window_t window, QObject* context, std::function<void()> then)
    {
        // Without a window manager nothing is ever announced: waits for windows gone end here.
        waiting_.erase(std::remove_if(waiting_.begin(), waiting_.end(), [](const Waiting& w) { return !w.context; }),
                       waiting_.end());
        waiting_.push_back({window, context, std::move(then)});
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (change->atom != extents_ || change->state != XCB_PROPERTY_NEW_VALUE)
            return false;
        for (auto it = waiting_.begin(); it != waiting_.end();) {
            if (it->window != change->window) {
                ++it;
                continue;
            }
            // Run once Qt has taken in the event itself.
            if (it->context)
                QMetaObject::invokeMethod(it->context, it->then, Qt::QueuedConnection);
            it = waiting_.erase(it);
        }
        return false;
    }

private:
    struct Waiting {
        xcb_window_t window;
        QPointer<QObject> context;
        std::function<void()> then;
    };
    xcb_atom_t extents_;
    std::vector<Waiting> waiting_;
};

class X11FrameExtents : public FrameExtents {
public:
    void request(QWidget& window) override
    {
        xcb_connection_t* c = Connection();
        if (!c || !window.isWindow())
            return;
        const xcb_window_t id = xcb_window_t(window.winId());
        const xcb_atom_t request = TheAtoms(c).request;
        const xcb_window_t root = RootOf(c, id);
        if (request == XCB_ATOM_NONE || root == XCB_WINDOW_NONE)
            return;
        // A window manager that does not know the message lets it pass unanswered.
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = id;
        message.type = request;
        xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(c);
    }

    std::optional<QMargins> announced(const QWidget& window) override
    {
        xcb_connection_t* c = Connection();
        const xcb_window_t id = xcb_window_t(window.internalWinId());
        if (!c || !id)
            return std::nullopt;
        const xcb_atom_t extents = TheAtoms(c).extents;
        // Left, right, top, bottom in device pixels.
        const ReplyPtr<xcb_get_property_reply_t> reply{
            xcb_get_property_reply(c, xcb_get_property(c, 0, id, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr)};
        if (!reply || reply->type != XCB_ATOM_CARDINAL || reply->format != 32 ||
            xcb_get_property_value_length(reply.reply) != 16)
            return std::nullopt;
        const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(reply.reply));
        const qreal ratio = window.devicePixelRatioF();
        return QMargins(qRound(v[0] / ratio), qRound(v[2] / ratio), qRound(v[1] / ratio), qRound(v[3] / ratio));
    }

    void whenAnnounced(const QWidget& window, QObject* context, std::function<void()> then) override
    {
        xcb_connection_t* c = Connection();
        const xcb_window_t id = xcb_window_t(window.internalWinId());
        if (!c || !id)
            return;
        // Top-level windows listen to their own property changes already (Qt selects them).
        if (!watch_)
            watch_ = new AnnouncementWatch(TheAtoms(c).extents);
        watch_->add(id, context, std::move(then));
    }

private:
    static xcb_window_t RootOf(xcb_connection_t* c, xcb_window_t window)
    {
        const ReplyPtr<xcb_get_geometry_reply_t> geometry{
            xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr)};
        return geometry ? geometry->root : xcb_window_t(XCB_WINDOW_NONE);
    }

    QPointer<AnnouncementWatch> watch_;
};

#else

class X11FrameExtents : public FrameExtents {
public:
    void request(QWidget&) override {}
    std::optional<QMargins> announced(const QWidget&) override { return std::nullopt; }
    void whenAnnounced(const QWidget&, QObject*, std::function<void()>) override {}
};

#endif

} // namespace

FrameExtents& WindowManagerFrames()
{
    static X11FrameExtents windowManager;
    return windowManager;
}

} // namespace platform
