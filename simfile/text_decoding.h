#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

namespace quillset {

// The text of a simulator text file: UTF-16LE when the bytes begin with its byte-order mark (which
// is dropped, as is an odd last byte), else Windows-1252.
QString decodeSimulatorText(const QByteArray& bytes);

// Reads the rest of an open file into `text` as decodeSimulatorText would decode its bytes, and
// their number into `length`. UTF-16LE text is read straight into the string, without a copy of
// the bytes. False when the file cannot be read.
bool readSimulatorText(QIODevice& file, QString& text, qint64& length);

} // namespace quillset
