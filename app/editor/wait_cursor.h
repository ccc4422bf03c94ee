#pragma once

namespace editor {

// The hourglass from construction until release() or the end of the scope, however it ends.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
    void release();

private:
    bool active_ = true;
};

} // namespace editor
