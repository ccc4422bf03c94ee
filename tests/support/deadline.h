#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

// Ends the test process with a failure when the scope it guards has not ended in time: a call that
// blocks for good (open() on a FIFO that no one writes to) fails its test instead of hanging the
// run. The guarded code runs where it is, on its own thread, widgets and event loops included.
class Deadline {
public:
    Deadline(std::string what, std::chrono::seconds limit)
        : watch_([this, what = std::move(what), limit] {
              std::unique_lock<std::mutex> lock(mutex_);
              if (!ended_.wait_for(lock, limit, [this] { return done_; })) {
                  std::fprintf(stderr, "Failure: %s did not return within %lld s\n", what.c_str(),
                               static_cast<long long>(limit.count()));
                  std::fflush(nullptr);
                  std::_Exit(EXIT_FAILURE);
              }
          })
    {
    }
    ~Deadline()
    {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        ended_.notify_one();
        watch_.join();
    }
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable ended_;
    bool done_ = false;
    std::thread watch_; // last: it starts once the members it waits on exist
};
