#pragma once

// PNG files built chunk by chunk, for tests of what claims a picture file may make.

#include <QByteArray>
#include <QtEndian>

#include <zlib.h>

namespace pngtest {

// A chunk claiming `length` bytes of data and holding `data`; its checksum, when it has one, is right,
// so that a library reading it takes the chunk at its word.
inline QByteArray chunk(const char* type, quint32 length, const QByteArray& data = {}, bool withChecksum = true)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(length, bytes.data());
    const QByteArray body = QByteArray(type, 4) + data;
    bytes += body;
    if (withChecksum) {
        QByteArray checksum(4, '\0');
        qToBigEndian(quint32(crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size()))),
                     checksum.data());
        bytes += checksum;
    }
    return bytes;
}

// The signature and an image header.
inline QByteArray header(quint32 width, quint32 height, char bitDepth = 8, char colourType = 3)
{
    QByteArray data(13, '\0');
    qToBigEndian(width, data.data());
    qToBigEndian(height, data.data() + 4);
    data[8] = bitDepth;
    data[9] = colourType;
    return QByteArrayLiteral("\x89PNG\r\n\x1a\n") + chunk("IHDR", 13, data);
}

// Pictures that would make a picture library allocate gigabytes: a header claiming 63999 x 589829
// pixels, and text chunks claiming 1.8 and 2.1 GB that end where their data would start (41 bytes
// each; the second 66, after a palette and four bytes of its text).
inline const QByteArray kHugeHeader = header(63999, 589829, 1, 0) + chunk("IDAT", 0, {}, false);
inline const QByteArray kHugeText = header(8, 8) + chunk("tEXt", 1800000000u, {}, false);
inline const QByteArray kHugeTextAfterAPalette =
    header(8, 8) + chunk("PLTE", 9, QByteArray(9, '\x40')) + chunk("tEXt", 2100000000u, "Size", false);

} // namespace pngtest
