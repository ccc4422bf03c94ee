#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// Replaces the file at path with bytes in one step: the bytes go to a temporary file beside it,
// which is renamed over the target only when every byte reached the disk. A failed write leaves
// what stood there before untouched. On failure returns false and, when asked, why.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);

} // namespace platform
