#pragma once

// Calls to the C library that name a path, counted while a PathCalls lives, on its thread. The test
// program defines those functions itself, in front of the C library's, so that what any library of
// the program asks the system (Qt's file information, the platform's own calls) is counted.

namespace viewport_files {

struct PathCallCounts {
    int opens = 0;    // open, openat
    int listings = 0; // opendir
    int queries = 0;  // access, stat, lstat, statx, fstatat
};

class PathCalls {
public:
    PathCalls();
    ~PathCalls();
    PathCalls(const PathCalls&) = delete;
    PathCalls& operator=(const PathCalls&) = delete;

    const PathCallCounts& counts() const { return counts_; }

private:
    PathCallCounts counts_;
    PathCallCounts* outer_;
};

} // namespace viewport_files
