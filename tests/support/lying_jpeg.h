#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>

// Progressive JPEGs whose frame header claims side x side pixels, each of the three colours at full
// resolution. Decoding one makes the JPEG library hold every coefficient of the claimed picture
// before it finds the data missing: at 16384 x 16384 about 1.6 GB, even when it is asked for a small
// scaled picture.
namespace picturetest {

// The progressive JPEG of `picture` at `quality`, its frame header made to claim side x side pixels.
inline QByteArray lyingProgressiveJpegOf(const QImage& picture, int quality, quint16 side)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    writer.setOptimizedWrite(true);
    writer.setQuality(quality);
    if (!writer.write(picture))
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

// One of a few hundred bytes.
inline QByteArray lyingProgressiveJpeg(quint16 side = 16384)
{
    QImage small(16, 16, QImage::Format_RGB32);
    small.fill(Qt::gray);
    return lyingProgressiveJpegOf(small, 1, side);
}

// The same over 256 x 256 pixels of noise at full quality: its scans hold a hundred kilobytes and
// more after the headers, and decoding reads them all.
inline QByteArray longLyingProgressiveJpeg(quint16 side)
{
    QImage noise(256, 256, QImage::Format_RGB32);
    quint32 state = 1;
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x) {
            state = state * 1664525u + 1013904223u;
            noise.setPixel(x, y, state >> 8);
        }
    return lyingProgressiveJpegOf(noise, 100, side);
}

} // namespace picturetest
