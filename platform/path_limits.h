#pragma once

namespace platform {

// The path buffer of the shell's compaction holds 260 characters with the terminating NUL, so a
// path of this length or more cannot be compacted (see platform/gui/compact_path.h).
constexpr int kCompactPathBufferLength = 260;

} // namespace platform
