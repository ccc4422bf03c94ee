#pragma once

// ACE data built in code: the header, the channel table, the offset table and the top image.

#include <QByteArray>

#include <vector>

namespace viewport_files {

// Uncompressed planes: rows[y] is the row as it stands in the file (planes one after another).
QByteArray acePlanes(qint32 flags, qint32 width, qint32 height, qint32 channels, const std::vector<QByteArray>& rows);
// A row of one colour with an optional mask plane and alpha plane (empty: none).
QByteArray aceRow(qint32 width, quint8 red, quint8 green, quint8 blue, const QByteArray& mask = {},
                  const QByteArray& alpha = {});
// DXT1: flags 0x10 or above, blocks as they stand in the file.
QByteArray aceDxt1(qint32 width, qint32 height, qint32 channels, const QByteArray& blocks);

} // namespace viewport_files
