// Tells what the window manager's frame source makes of one dialog on the X server in DISPLAY, for
// the frame source's test: a program has one display connection, so the test, which runs on another
// platform, starts this on servers of its own. Prints one "key: value" line each:
//   heard-before-show  whether whenAnnounced ran before the window showed
//   heard              whether it had run once the window was shown and the server had answered
//                      what the probe asked after the show
//   announced          the frame announced for the window then, "left top right bottom" or "none"
//   drawn              the frame the window really has: its place inside the window the window
//                      manager put it in (0 0 0 0 where it put it in none)
// With --window-manager, where one runs, it waits for the answer to the frame request before it
// shows the window.

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>

#include <xcb/xcb.h>

#include "platform/gui/frame_extents.h"

namespace {

template <class Reply>
struct Owned {
    Reply* reply;
    ~Owned() { std::free(reply); }
    Reply* operator->() const { return reply; }
    explicit operator bool() const { return reply != nullptr; }
};

xcb_atom_t Atom(xcb_connection_t* c, const char* name)
{
    const Owned<xcb_intern_atom_reply_t> reply{
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr)};
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

void RunEventsUntil(const std::function<bool()>& done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Notes when a property of the given name changes on a window of the probe's.
class PropertyWatch : public QAbstractNativeEventFilter {
public:
    explicit PropertyWatch(xcb_atom_t atom) : atom_(atom)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~PropertyWatch() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    bool changed = false;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if (type == "xcb_generic_event_t" && (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
            reinterpret_cast<const xcb_property_notify_event_t*>(event)->atom == atom_)
            changed = true;
        return false;
    }

private:
    xcb_atom_t atom_;
};

// Everything the server did for the probe until now has come in: a property of the probe's own
// is changed on the window, and the change is heard.
void CatchUp(xcb_connection_t* c, xcb_window_t window)
{
    const xcb_atom_t mark = Atom(c, "PLINTHWORK_PROBE_MARK");
    PropertyWatch watch(mark);
    const uint32_t value = 1;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, mark, XCB_ATOM_CARDINAL, 32, 1, &value);
    xcb_flush(c);
    RunEventsUntil([&] { return watch.changed; });
}

// Where the window sits inside the outermost window around it below the root.
QMargins DrawnFrame(xcb_connection_t* c, xcb_window_t window)
{
    xcb_window_t outer = window;
    for (;;) {
        const Owned<xcb_query_tree_reply_t> tree{xcb_query_tree_reply(c, xcb_query_tree(c, outer), nullptr)};
        if (!tree || tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE)
            break;
        outer = tree->parent;
    }
    const Owned<xcb_get_geometry_reply_t> frame{xcb_get_geometry_reply(c, xcb_get_geometry(c, outer), nullptr)};
    const Owned<xcb_get_geometry_reply_t> client{xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr)};
    const Owned<xcb_translate_coordinates_reply_t> at{xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, window, frame ? frame->root : XCB_WINDOW_NONE, 0, 0), nullptr)};
    if (!frame || !client || !at)
        return QMargins(-1, -1, -1, -1);
    const int left = at->dst_x - frame->x;
    const int top = at->dst_y - frame->y;
    const int right = frame->x + frame->width + 2 * frame->border_width - (at->dst_x + client->width);
    const int bottom = frame->y + frame->height + 2 * frame->border_width - (at->dst_y + client->height);
    return QMargins(left, top, right, bottom);
}

QByteArray Text(const std::optional<QMargins>& m)
{
    if (!m)
        return "none";
    return QByteArray::number(m->left()) + ' ' + QByteArray::number(m->top()) + ' ' +
           QByteArray::number(m->right()) + ' ' + QByteArray::number(m->bottom());
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    auto* x11 = app.nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c) {
        std::fprintf(stderr, "not on an X server\n");
        return 2;
    }
    const bool managed = app.arguments().contains(QStringLiteral("--window-manager"));

    QWidget window(nullptr, Qt::Dialog);
    window.resize(200, 100);
    platform::FrameExtents& frames = platform::WindowManagerFrames();
    frames.request(window);
    bool heard = false;
    frames.whenAnnounced(window, &window, [&] { heard = true; });
    if (managed)
        RunEventsUntil([&] { return heard; });
    const bool heardBeforeShow = heard;

    window.show();
    RunEventsUntil([&] { return window.windowHandle()->isExposed(); });
    const auto id = xcb_window_t(window.winId());
    CatchUp(c, id);

    std::printf("heard-before-show: %s\nheard: %s\nannounced: %s\ndrawn: %s\n", heardBeforeShow ? "yes" : "no",
                heard ? "yes" : "no", Text(frames.announced(window)).constData(),
                Text(DrawnFrame(c, id)).constData());
    return 0;
}
