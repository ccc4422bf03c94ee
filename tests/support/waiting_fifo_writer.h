#pragma once

#include <QFile>
#include <QString>

#include <atomic>
#include <thread>

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

// A writer waiting on a FIFO: its open() returns only once something opens the FIFO for reading.
// It is released at the end of its scope, by opening the FIFO for reading there.
class WaitingFifoWriter {
public:
    // Returns once the writer waits in open() (or no longer does: then released() says so).
    explicit WaitingFifoWriter(const QString& fifo)
        : fifo_(QFile::encodeName(fifo)), thread_([this] {
              tid_ = ::gettid();
              const int fd = ::open(fifo_.constData(), O_WRONLY | O_CLOEXEC);
              released_ = true;
              if (fd >= 0)
                  ::close(fd);
          })
    {
        while (!waiting() && !released_)
            std::this_thread::yield();
    }
    ~WaitingFifoWriter()
    {
        const int reader = ::open(fifo_.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        thread_.join();
        if (reader >= 0)
            ::close(reader);
    }
    WaitingFifoWriter(const WaitingFifoWriter&) = delete;
    WaitingFifoWriter& operator=(const WaitingFifoWriter&) = delete;

    // Whether the writer's open() has returned; asks without waiting.
    bool released() const { return released_; }

private:
    // Whether the writer sleeps in the open call: the kernel names the call a thread sleeps in.
    // Where it does not say, the writer is taken to wait.
    bool waiting() const
    {
        const pid_t tid = tid_;
        if (tid == 0)
            return false;
        QFile call(QStringLiteral("/proc/self/task/%1/syscall").arg(tid));
        return !call.open(QIODevice::ReadOnly) || call.readAll().startsWith(QByteArray::number(SYS_openat) + ' ');
    }

    const QByteArray fifo_;
    std::atomic<pid_t> tid_{0};
    std::atomic<bool> released_{false};
    std::thread thread_; // last: it starts once the members it uses exist
};
