#pragma once

#include <memory>

#include "platform/d3d/d3d8.h"
#include "support/d3d/recording_log.h"
#include "support/d3d/test_hooks.h"

namespace d3d {

// A windowed device of the given back-buffer size (A8R8G8B8, D16 depth) on a recording adapter
// (RecordingHooks): device logic, shape loading and drawing run without a GL context or a display.
// The hooks (and their log) are handed out for tests that inspect or steer them; a log that keeps
// no lines costs almost nothing.
Direct3DDevice8Ptr CreateRecordingDevice(UINT width, UINT height, bool keepLines = true,
                                         std::shared_ptr<D3DTestHooks>* hooksOut = nullptr);

} // namespace d3d
