#include "app/converter/frame_extents.h"

#include <QGuiApplication>
#include <QWidget>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

namespace converter {

#if QT_CONFIG(xcb)
namespace {

// How long a window manager that says it estimates frames may take to answer.
constexpr auto kAnswerTime = std::chrono::milliseconds(200);

template <class Reply>
struct ReplyPtr {
    Reply* reply;
    ~ReplyPtr() { std::free(reply); }
    Reply* operator->() const { return reply; }
    explicit operator bool() const { return reply != nullptr; }
};

xcb_atom_t Atom(xcb_connection_t* c, const char* name)
{
    const ReplyPtr<xcb_intern_atom_reply_t> reply{
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr)};
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The 32-bit values of a window's property, at most `count` of them.
std::vector<uint32_t> Property(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                               uint32_t count)
{
    const ReplyPtr<xcb_get_property_reply_t> reply{
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, count), nullptr)};
    if (!reply || reply->type != type || reply->format != 32)
        return {};
    const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.reply));
    return std::vector<uint32_t>(values, values + xcb_get_property_value_length(reply.reply) / 4);
}

} // namespace
#endif

std::optional<QMargins> EstimatedFrame(QWidget& window)
{
#if QT_CONFIG(xcb)
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    auto* x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !window.isWindow())
        return std::nullopt;
    xcb_connection_t* c = x11->connection();
    // The window exists on the server from here on, with the type and hints the window manager
    // frames by; it is not mapped yet.
    const auto id = xcb_window_t(window.winId());
    const ReplyPtr<xcb_get_geometry_reply_t> geometry{xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr)};
    if (!geometry)
        return std::nullopt;
    const xcb_window_t root = geometry->root;

    const xcb_atom_t request = Atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = Atom(c, "_NET_FRAME_EXTENTS");
    bool supported = false;
    for (uint32_t atom : Property(c, root, Atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 1024))
        supported = supported || atom == request;
    if (!supported || extents == XCB_ATOM_NONE)
        return std::nullopt;

    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(c);

    // The answer is the window's _NET_FRAME_EXTENTS: left, right, top, bottom in device pixels.
    const auto deadline = std::chrono::steady_clock::now() + kAnswerTime;
    do {
        const std::vector<uint32_t> v = Property(c, id, extents, XCB_ATOM_CARDINAL, 4);
        if (v.size() == 4) {
            const qreal ratio = window.devicePixelRatioF();
            return QMargins(qRound(v[0] / ratio), qRound(v[2] / ratio), qRound(v[1] / ratio), qRound(v[3] / ratio));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } while (std::chrono::steady_clock::now() < deadline);
#else
    Q_UNUSED(window);
#endif
    return std::nullopt;
}

} // namespace converter
