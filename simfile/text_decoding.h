#pragma once

#include <QByteArray>
#include <QString>

namespace quillset {

// The text of a simulator text file: UTF-16LE when the bytes begin with its byte-order mark (which
// is dropped, as is an odd last byte), else Windows-1252.
QString decodeSimulatorText(const QByteArray& bytes);

} // namespace quillset
