#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace orbicam {

// Bytes of DXT1 blocks that cover a width × height image: 8 per 4 × 4 block, partial blocks whole.
qint64 dxt1ByteCount(qint64 width, qint64 height);

// Decodes DXT1 blocks into width × height pixels of B, G, R, A bytes, top row first. Blocks whose
// first colour is not above the second have a transparent fourth colour.
QByteArray decodeDxt1Blocks(const char* blocks, qint32 width, qint32 height);

} // namespace orbicam
