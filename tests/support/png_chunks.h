#pragma once

// PNG files built chunk by chunk, for tests of what claims a picture file may make.

#include <QByteArray>
#include <QtEndian>

namespace pngtest {

inline QByteArray chunk(const char* type, quint32 length, const QByteArray& data = {}, bool withChecksum = true)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(length, bytes.data());
    bytes += QByteArray(type, 4) + data;
    if (withChecksum)
        bytes += QByteArray(4, '\0');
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

// Two 41-byte pictures that would make a picture library allocate gigabytes: a header claiming
// 63999 x 589829 pixels, and a text chunk claiming 1.8 GB.
inline const QByteArray kHugeHeader = header(63999, 589829, 1, 0) + chunk("IDAT", 0, {}, false);
inline const QByteArray kHugeText = header(8, 8) + chunk("tEXt", 1800000000u, {}, false);

} // namespace pngtest
