#include "viewport/shape/ace_dxt1.h"

#include <QtEndian>

namespace orbicam {
namespace {

struct Bgra {
    uchar b = 0, g = 0, r = 0, a = 255;
};

Bgra fromRgb565(quint16 c)
{
    const int r = (c >> 11) & 0x1f;
    const int g = (c >> 5) & 0x3f;
    const int b = c & 0x1f;
    return {uchar((b << 3) | (b >> 2)), uchar((g << 2) | (g >> 4)), uchar((r << 3) | (r >> 2)), 255};
}

Bgra mix(const Bgra& p, int wp, const Bgra& q, int wq)
{
    const int sum = wp + wq;
    return {uchar((p.b * wp + q.b * wq) / sum), uchar((p.g * wp + q.g * wq) / sum),
            uchar((p.r * wp + q.r * wq) / sum), 255};
}

} // namespace

qint64 dxt1ByteCount(qint64 width, qint64 height)
{
    return ((width + 3) / 4) * ((height + 3) / 4) * 8;
}

QByteArray decodeDxt1Blocks(const char* blocks, qint32 width, qint32 height)
{
    QByteArray out(qsizetype(width) * height * 4, Qt::Uninitialized);
    auto* pixels = reinterpret_cast<uchar*>(out.data());
    const auto* block = reinterpret_cast<const uchar*>(blocks);
    for (qint32 by = 0; by < height; by += 4) {
        for (qint32 bx = 0; bx < width; bx += 4, block += 8) {
            const quint16 c0 = qFromLittleEndian<quint16>(block);
            const quint16 c1 = qFromLittleEndian<quint16>(block + 2);
            Bgra palette[4];
            palette[0] = fromRgb565(c0);
            palette[1] = fromRgb565(c1);
            if (c0 > c1) {
                palette[2] = mix(palette[0], 2, palette[1], 1);
                palette[3] = mix(palette[0], 1, palette[1], 2);
            } else {
                palette[2] = mix(palette[0], 1, palette[1], 1);
                palette[3] = Bgra{0, 0, 0, 0};
            }
            const quint32 codes = qFromLittleEndian<quint32>(block + 4);
            for (int y = 0; y < 4 && by + y < height; ++y) {
                for (int x = 0; x < 4 && bx + x < width; ++x) {
                    const Bgra& p = palette[(codes >> (2 * (4 * y + x))) & 3];
                    uchar* dst = pixels + (qsizetype(by + y) * width + bx + x) * 4;
                    dst[0] = p.b;
                    dst[1] = p.g;
                    dst[2] = p.r;
                    dst[3] = p.a;
                }
            }
        }
    }
    return out;
}

} // namespace orbicam
