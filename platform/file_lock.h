#pragma once

#include <QString>

namespace platform {

// Holds an advisory lock (flock) on the file beside path named like it with ".lock" added, while it
// lives, so programs that read, change and write back the file at path at the same time never lose
// one another's changes. The kernel drops the lock when its holder closes the file or ends in any
// way, so no lock outlives its program and none has to be judged stale; the lock file itself stays
// for the next holder. Nothing is written into it, so taking the lock never waits for the disk.
// The first lock makes path's folder.
class FileLock {
public:
    explicit FileLock(const QString& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // False when the lock could not be taken within a few seconds, or the lock file is no regular
    // file of ours.
    bool locked() const { return locked_; }

private:
    int fd_ = -1;
    bool locked_ = false;
};

} // namespace platform
