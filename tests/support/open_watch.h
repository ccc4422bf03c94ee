#pragma once

#include <QFile>
#include <QString>

#include <sys/inotify.h>
#include <unistd.h>

// Tells whether anything opened a file while it was watched. The kernel queues the event within
// the open call itself, so a look right after a call answers for that call, without waiting; a
// look at the file's status (stat) is no open.
class OpenWatch {
public:
    // Watches what path leads to, after links.
    explicit OpenWatch(const QString& path) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (fd_ >= 0 && ::inotify_add_watch(fd_, QFile::encodeName(path).constData(), IN_OPEN) < 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~OpenWatch()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;

    bool valid() const { return fd_ >= 0; }

    // Whether the file was opened since the watch began or since the last call.
    bool opened()
    {
        bool any = false;
        alignas(inotify_event) char events[4096];
        for (ssize_t got; (got = ::read(fd_, events, sizeof events)) > 0;) {
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(events + at);
                any = any || (event->mask & IN_OPEN);
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        return any;
    }

private:
    int fd_;
};
