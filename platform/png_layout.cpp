#include "platform/png_layout.h"

#include <QFile>
#include <QtEndian>

#include "platform/regular_file.h"

namespace platform {
namespace {

const QByteArray kSignature = QByteArrayLiteral("\x89PNG\r\n\x1a\n");
constexpr quint32 kMaxLength = 0x7fffffff; // of a chunk and of a side
constexpr qint64 kChunkFrame = 12; // length, type and checksum around the data
constexpr qint64 kHeaderLength = 13;
// Deflate packs at most about 1032 bytes into one; a little more covers the stream's own framing.
constexpr qint64 kMaxInflation = 1040;
constexpr qint64 kInflationSlack = 4096;

// Bits per pixel of a colour type and bit depth; 0 for combinations the format does not have.
int bitsPerPixel(int colourType, int bitDepth)
{
    switch (colourType) {
    case 0: return bitDepth;     // grey
    case 2: return 3 * bitDepth; // RGB
    case 3: return bitDepth;     // palette
    case 4: return 2 * bitDepth; // grey and alpha
    case 6: return 4 * bitDepth; // RGBA
    default: return 0;
    }
}

} // namespace

bool PngLayoutFits(QIODevice& file)
{
    if (!file.seek(0) || file.read(kSignature.size()) != kSignature)
        return false;
    const qint64 size = file.size();
    qint64 at = kSignature.size();
    double rawBytes = 0;
    qint64 compressedBytes = 0;
    bool first = true;
    while (at < size) {
        if (!file.seek(at))
            return false;
        const QByteArray head = file.read(8);
        if (head.size() != 8)
            return false;
        const quint32 length = qFromBigEndian<quint32>(head.constData());
        const QByteArray type = head.mid(4);
        if (length > kMaxLength || at + kChunkFrame + qint64(length) > size)
            return false;
        if (first) {
            if (type != "IHDR" || length != kHeaderLength)
                return false;
            const QByteArray header = file.read(kHeaderLength);
            if (header.size() != kHeaderLength)
                return false;
            const quint32 width = qFromBigEndian<quint32>(header.constData());
            const quint32 height = qFromBigEndian<quint32>(header.constData() + 4);
            const int bits = bitsPerPixel(quint8(header[9]), quint8(header[8]));
            if (width < 1 || height < 1 || width > kMaxLength || height > kMaxLength || bits == 0)
                return false;
            // Each row: a filter byte and its pixels (interlaced pictures have a few more rows). A
            // double holds the product of two sides without overflow.
            rawBytes = double(height) * double(1 + (qint64(width) * bits + 7) / 8);
            first = false;
        } else if (type == "IDAT") {
            compressedBytes += length;
        } else if (type == "IEND") {
            break;
        }
        at += kChunkFrame + length;
    }
    return !first && rawBytes <= double(compressedBytes) * kMaxInflation + kInflationSlack;
}

bool PngLayoutFits(const QString& path)
{
    QFile file;
    return OpenRegularFile(file, path) == RegularFileOpen::Opened && PngLayoutFits(file);
}

} // namespace platform
