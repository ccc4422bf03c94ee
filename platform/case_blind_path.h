#pragma once

#include <QString>

namespace platform {

// Simulator files are named without regard to case. Returns `path` when it exists as given;
// otherwise each part that does not exist as written is matched against its folder's entries
// whatever their case. Parts that match nothing are kept as written.
QString caseBlindPath(const QString& path);

} // namespace platform
