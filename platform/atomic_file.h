#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// Replaces the file at path with bytes in one step: the bytes go to a temporary file beside it,
// which is renamed over the target only when every byte reached the disk. A failed write leaves
// what stood there before untouched. On failure returns false and, when asked, why.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// The same one-step replacement without waiting for the disk, for files rewritten many times a
// second: a crash of the program or a failed write leaves the old file or the new one, never a
// part of one, and readers never see a half-written file. A power cut soon after may lose the
// change. The target keeps its permissions; a symbolic link is followed to its file.
bool ReplaceFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);

} // namespace platform
