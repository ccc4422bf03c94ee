/*
 * Builds ACE byte streams for the decoder tests. Each starts with a 152-byte header whose seven
 * leading fields are little-endian integers, followed by a 16-byte entry per channel. Plane images
 * continue with a table of row offsets and then the rows. DXT1 images continue with a single
 * offset, the block byte count and the blocks.
 */
#include "ace_fixture.h"

#include "shape_fixture.h"

namespace viewport_files {
namespace {

QByteArray header(qint32 flags, qint32 width, qint32 height, qint32 channels)
{
    QByteArray bytes = le32(1) + le32(flags) + le32(width) + le32(height) + le32(14) + le32(channels) + le32(0);
    bytes += QByteArray(152 - bytes.size(), '\0');
    for (qint32 c = 0; c < channels; ++c)
        bytes += le32(8) + le32(c == 3 ? 2 : 3) + le32(0) + le32(0);
    return bytes;
}

} // namespace

QByteArray acePlanes(qint32 flags, qint32 width, qint32 height, qint32 channels, const std::vector<QByteArray>& rows)
{
    QByteArray bytes = header(flags, width, height, channels);
    // The first row starts after the header and the whole offset table of four bytes per row. For
    // three channels and two 6-byte rows that is 200 + 8 = 208, and the second row starts at 214.
    qint32 at = qint32(bytes.size()) + 4 * qint32(rows.size());
    for (const QByteArray& row : rows) {
        bytes += le32(at);
        at += qint32(row.size());
    }
    for (const QByteArray& row : rows)
        bytes += row;
    return bytes;
}

QByteArray aceRow(qint32 width, quint8 red, quint8 green, quint8 blue, const QByteArray& mask, const QByteArray& alpha)
{
    QByteArray row = QByteArray(width, char(red)) + QByteArray(width, char(green)) + QByteArray(width, char(blue));
    row += mask;
    row += alpha;
    return row;
}

QByteArray aceDxt1(qint32 width, qint32 height, qint32 channels, const QByteArray& blocks)
{
    QByteArray bytes = header(0x10, width, height, channels);
    // The single offset points just past itself, at the block byte count.
    bytes += le32(qint32(bytes.size()) + 4);
    bytes += le32(qint32(blocks.size())) + blocks;
    return bytes;
}

} // namespace viewport_files
