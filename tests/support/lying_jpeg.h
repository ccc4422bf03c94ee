#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>

// A progressive JPEG of a few hundred bytes whose frame header claims side x side pixels, each of
// the three colours at full resolution. Decoding it makes the JPEG library hold every coefficient of
// the claimed picture before it finds the data missing: at 16384 x 16384 about 1.6 GB, even when it
// is asked for a small scaled picture.
namespace picturetest {

inline QByteArray lyingProgressiveJpeg(quint16 side = 16384)
{
    QImage small(16, 16, QImage::Format_RGB32);
    small.fill(Qt::gray);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    writer.setOptimizedWrite(true);
    writer.setQuality(1);
    if (!writer.write(small))
        return {};
    QByteArray bytes = buffer.data();
    // Frame header: marker, length, precision, height, width, component count, then per component
    // its id, sampling factors and table.
    const qsizetype frame = bytes.indexOf(QByteArrayLiteral("\xff\xc2"));
    if (frame < 0 || frame + 12 > bytes.size())
        return {};
    bytes[frame + 5] = char(side >> 8);
    bytes[frame + 6] = char(side & 0xff);
    bytes[frame + 7] = char(side >> 8);
    bytes[frame + 8] = char(side & 0xff);
    bytes[frame + 11] = 0x11; // luminance at the chroma's sampling: no subsampling
    return bytes;
}

} // namespace picturetest
