// Start-up time of the program: from starting the process to its main window mapped on the X
// server, the median of ten runs. The benchmark watches from outside, as an X client of its own:
// it hears every new top-level window, and the first normal window of the program's process to be
// mapped ends the run; then it ends the program.
//
// Run it where an X server is: under xvfb-run, with or without a window manager. An argument names
// the program; by default it is plinthwork beside this benchmark.
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int kRuns = 10;
constexpr double kTargetMs = 400.0;
constexpr auto kGiveUpAfter = std::chrono::seconds(30);

using Clock = std::chrono::steady_clock;

std::string besideThisProgram(const char* argv0, const char* name)
{
    std::string path = argv0;
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string("./") + name : path.substr(0, slash + 1) + name;
}

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <class T>
using Reply = std::unique_ptr<T, FreeDeleter>;

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Watches the X server for the program's main window.
class WindowWatch {
public:
    explicit WindowWatch(xcb_connection_t* c) : c_(c)
    {
        root_ = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        pidAtom_ = atom(c, "_NET_WM_PID");
        typeAtom_ = atom(c, "_NET_WM_WINDOW_TYPE");
        normalAtom_ = atom(c, "_NET_WM_WINDOW_TYPE_NORMAL");
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(c, root_, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(c);
    }

    // Waits until a normal top-level window of `pid` is mapped; false when the program ends first,
    // the connection breaks, or it takes too long.
    bool waitForMainWindow(pid_t pid)
    {
        const auto deadline = Clock::now() + kGiveUpAfter;
        pollfd fd{xcb_get_file_descriptor(c_), POLLIN, 0};
        while (Clock::now() < deadline) {
            while (Reply<xcb_generic_event_t> event{xcb_poll_for_event(c_)}) {
                if (seen(*event, pid))
                    return true;
            }
            if (xcb_connection_has_error(c_) || waitpid(pid, nullptr, WNOHANG) == pid)
                return false;
            poll(&fd, 1, 50);
        }
        return false;
    }

private:
    bool seen(const xcb_generic_event_t& event, pid_t pid)
    {
        switch (event.response_type & 0x7f) {
        case XCB_CREATE_NOTIFY: {
            // A new top-level window: hear its own mapping, wherever a window manager puts it.
            const auto& created = reinterpret_cast<const xcb_create_notify_event_t&>(event);
            if (created.parent != root_)
                return false;
            const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
            xcb_change_window_attributes(c_, created.window, XCB_CW_EVENT_MASK, &mask);
            xcb_flush(c_);
            // Mapped before that took effect: the mapping went unheard.
            const Reply<xcb_get_window_attributes_reply_t> attributes(
                xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, created.window), nullptr));
            return attributes && attributes->map_state != XCB_MAP_STATE_UNMAPPED && isMainWindow(created.window, pid);
        }
        case XCB_MAP_NOTIFY: {
            const auto& mapped = reinterpret_cast<const xcb_map_notify_event_t&>(event);
            return mapped.window == mapped.event && isMainWindow(mapped.window, pid);
        }
        default:
            return false;
        }
    }

    bool isMainWindow(xcb_window_t window, pid_t pid)
    {
        const auto pidCookie = xcb_get_property(c_, 0, window, pidAtom_, XCB_ATOM_CARDINAL, 0, 1);
        const auto typeCookie = xcb_get_property(c_, 0, window, typeAtom_, XCB_ATOM_ATOM, 0, 16);
        const Reply<xcb_get_property_reply_t> pidReply(xcb_get_property_reply(c_, pidCookie, nullptr));
        const Reply<xcb_get_property_reply_t> typeReply(xcb_get_property_reply(c_, typeCookie, nullptr));
        if (!pidReply || xcb_get_property_value_length(pidReply.get()) != 4 ||
            *static_cast<const uint32_t*>(xcb_get_property_value(pidReply.get())) != uint32_t(pid))
            return false;
        if (!typeReply)
            return false;
        const auto* types = static_cast<const xcb_atom_t*>(xcb_get_property_value(typeReply.get()));
        const int count = xcb_get_property_value_length(typeReply.get()) / 4;
        return std::find(types, types + count, normalAtom_) != types + count;
    }

    xcb_connection_t* c_;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    xcb_atom_t pidAtom_ = XCB_ATOM_NONE;
    xcb_atom_t typeAtom_ = XCB_ATOM_NONE;
    xcb_atom_t normalAtom_ = XCB_ATOM_NONE;
};

// Milliseconds until the program's main window is mapped; negative when it never is.
double timeOneStart(xcb_connection_t* c, const std::string& program)
{
    // The program draws on the same X server as the benchmark watches, whatever Qt would choose.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0)
            env.emplace_back(*e);
    env.emplace_back("QT_QPA_PLATFORM=xcb");
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string programArg = program;
    char* argv[] = {programArg.data(), nullptr};

    WindowWatch watch(c);
    const auto start = Clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, envp.data()) != 0)
        return -1;
    const bool shown = watch.waitForMainWindow(pid);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    // Still running unless it ended on its own while being watched.
    if (waitpid(pid, nullptr, WNOHANG) == 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    return shown ? ms : -1;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string program = argc > 1 ? argv[1] : besideThisProgram(argv[0], "plinthwork");
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "no X server to watch the program's window on (DISPLAY)\n");
        xcb_disconnect(c);
        return 1;
    }
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        const double ms = timeOneStart(c, program);
        if (ms < 0) {
            std::fprintf(stderr, "%s did not show its window (run %d)\n", program.c_str(), run + 1);
            xcb_disconnect(c);
            return 1;
        }
        times.push_back(ms);
    }
    xcb_disconnect(c);
    std::sort(times.begin(), times.end());
    const double median = (times[kRuns / 2 - 1] + times[kRuns / 2]) / 2;
    std::printf("start-up to main window shown: median %.1f ms over %d runs (min %.1f, max %.1f; target < %.0f)\n",
                median, kRuns, times.front(), times.back(), kTargetMs);
    return median < kTargetMs ? 0 : 2;
}
