#pragma once

// A device's state blocks: the Set calls made between BeginStateBlock and EndStateBlock, kept
// under a token and replayed in their order.

#include "platform/d3d/d3d8_fwd.h"
#include "platform/d3d/d3d8_types.h"

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace d3d {

class StateBlocks {
public:
    using SetCall = std::function<void(Direct3DDevice8&)>;

    bool recording() const { return recording_.has_value(); }
    void begin() { recording_.emplace(); }
    // Keeps a checked Set call in the block being recorded.
    void record(SetCall call) { recording_->push_back(std::move(call)); }
    // Ends the recording; the block's token, never 0.
    DWORD end();
    // Drops the block being recorded, if any.
    void abandon() { recording_.reset(); }

    // Repeats the block's calls on device; false when no block has the token.
    bool apply(DWORD token, Direct3DDevice8& device) const;
    bool remove(DWORD token) { return blocks_.erase(token) > 0; }
    // Drops every block (and what their calls hold).
    void clear();

private:
    using Block = std::vector<SetCall>;
    std::optional<Block> recording_;
    std::map<DWORD, Block> blocks_;
    DWORD next_ = 1;
};

} // namespace d3d
