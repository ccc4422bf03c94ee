/*
 * Implements ShapeTokenReader, which reads the binary token form at explicit offsets instead of
 * moving a cursor. header() decodes a token's id, content start and end, and keeps the token
 * inside a limit the caller gives. The value readers check their bytes against the data size.
 * count() and count16() bound list counts by the room left before a limit. Each failure is thrown
 * as ShapeWalkFailure with its byte offset.
 */
#include "viewport/shape/shape_token_reader.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace orbicam {

void failWalk(qint32 number, const QString& description, qint64 offset)
{
    throw ShapeWalkFailure{ShapeError{number, description, offset}};
}

void ShapeTokenReader::need(qint64 at, qint64 bytes) const
{
    // Written as at > size − bytes rather than at + bytes > size so that the sum cannot overflow;
    // negative offsets or lengths fail too.
    if (at < 0 || bytes < 0 || at > data_.size() - bytes)
        failWalk(kSubscriptOutOfRange,
                 QStringLiteral("Subscript out of range: the shape data ends before byte %1").arg(at + bytes), at);
}

TokenHeader ShapeTokenReader::header(qint64 at, qint64 limit) const
{
    need(at, kMinTokenSize);
    TokenHeader token;
    token.start = at;
    token.id = quint16(qFromLittleEndian<quint32>(data_.constData() + at) & 0xffff);
    // The length field counts the bytes after the 8 of id and length. A token at 100 with length
    // 20 and a 3-unit label has its end at 128 and its content at 115.
    token.end = at + 8 + qint64(qFromLittleEndian<quint32>(data_.constData() + at + 4));
    token.labelLength = quint8(data_.at(at + 8));
    token.content = at + 9 + 2 * qint64(token.labelLength);
    // content > end catches a label longer than the token; end > limit keeps nested tokens inside
    // their holder, so tokens cannot overlap.
    if (token.content > token.end || token.end > limit)
        failWalk(kSubscriptOutOfRange,
                 QStringLiteral("Subscript out of range: the token at byte %1 reaches past the token that holds it")
                     .arg(at),
                 at);
    return token;
}

QString ShapeTokenReader::label(const TokenHeader& token) const
{
    need(token.start + 9, 2 * qint64(token.labelLength));
    QString text(token.labelLength, Qt::Uninitialized);
    std::memcpy(text.data(), data_.constData() + token.start + 9, 2 * size_t(token.labelLength));
    for (QChar& c : text)
        c = QChar(qFromLittleEndian(c.unicode()));
    return text;
}

qint32 ShapeTokenReader::int32(qint64 at) const
{
    need(at, 4);
    return qFromLittleEndian<qint32>(data_.constData() + at);
}

float ShapeTokenReader::float32(qint64 at) const
{
    // The bits go through memcpy so that they are reinterpreted as a float without breaking
    // aliasing rules.
    const quint32 bits = uint32(at);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

quint8 ShapeTokenReader::byte(qint64 at) const
{
    need(at, 1);
    return quint8(data_.at(at));
}

QString ShapeTokenReader::string(qint64 at) const
{
    need(at, 2);
    const qint64 length = qFromLittleEndian<quint16>(data_.constData() + at);
    // The code units are checked only after the 2-byte length is read, since their size depends on
    // it.
    need(at + 2, 2 * length);
    QString text(length, Qt::Uninitialized);
    std::memcpy(text.data(), data_.constData() + at + 2, 2 * size_t(length));
    for (QChar& c : text)
        c = QChar(qFromLittleEndian(c.unicode()));
    return text;
}

qint32 ShapeTokenReader::count(qint64 at, qint64 elementSize, qint64 limit) const
{
    return checkedCount(int32(at), at, elementSize, limit);
}

qint32 ShapeTokenReader::count16(qint64 at, qint64 elementSize, qint64 limit) const
{
    // Masking to the low 16 bits keeps the value non-negative, so only the room check can fail.
    return checkedCount(int32(at) & 0xffff, at, elementSize, limit);
}

qint32 ShapeTokenReader::checkedCount(qint32 value, qint64 at, qint64 elementSize, qint64 limit) const
{
    // The room counts from after the 4-byte count field; with limit 100, a count at 60 and 9-byte
    // elements, it is 4.
    const qint64 room = (std::min<qint64>(limit, data_.size()) - at - 4) / elementSize;
    if (value < 0 || value > room)
        failWalk(kSubscriptOutOfRange,
                 QStringLiteral("Subscript out of range: the count %1 at byte %2 is more than the data holds")
                     .arg(value)
                     .arg(at),
                 at);
    return value;
}

void ShapeTokenReader::checkIndex(qint64 index, qint64 size, const char* what, qint64 offset)
{
    if (index < 0 || index >= size)
        failWalk(kSubscriptOutOfRange,
                 QStringLiteral("Subscript out of range: %1 %2 of %3 at byte %4")
                     .arg(QLatin1String(what))
                     .arg(index)
                     .arg(size)
                     .arg(offset),
                 offset);
}

} // namespace orbicam
