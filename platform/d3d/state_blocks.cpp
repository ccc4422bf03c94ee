#include "platform/d3d/state_blocks.h"

namespace d3d {

DWORD StateBlocks::end()
{
    const DWORD token = next_++;
    blocks_[token] = std::move(*recording_);
    recording_.reset();
    return token;
}

bool StateBlocks::apply(DWORD token, Direct3DDevice8& device) const
{
    const auto it = blocks_.find(token);
    if (it == blocks_.end())
        return false;
    // Replayed Set calls can neither record nor delete blocks, so the block stays in place meanwhile.
    for (const SetCall& call : it->second)
        call(device);
    return true;
}

void StateBlocks::clear()
{
    recording_.reset();
    blocks_.clear();
}

} // namespace d3d
