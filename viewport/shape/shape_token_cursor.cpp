/*
 * Implements the out-of-line parts of TokenCursor: the failure reports, label and string decoding,
 * block integer reads and the count check that bounds allocations. Each report is thrown as
 * ShapeWalkFailure through failWalk with the offending byte offset. Every read checks the bytes it
 * needs against the data size before copying.
 */
#include "viewport/shape/shape_token_cursor.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <limits>

#include "viewport/shape/shape_text_tokens.h"

namespace orbicam {
namespace {

// Copies length little-endian UTF-16 code units into a QString and puts each into host order;
// callers check the 2 × length bytes first.
QString utf16(const char* at, qint64 length)
{
    QString text(length, Qt::Uninitialized);
    std::memcpy(text.data(), at, 2 * size_t(length));
    for (QChar& c : text)
        c = QChar(qFromLittleEndian(c.unicode()));
    return text;
}

// "the points token", or "the token" when the walk reads any token there.
QString tokenWords(quint16 expected)
{
    // kAnyToken is 0, which has no name, so a walk that reads any token gets the plain wording;
    // expected 7 gives "the points token".
    const std::string_view name = ShapeTokenNames::instance().name(expected);
    if (name.empty())
        return QStringLiteral("the token");
    return QStringLiteral("the %1 token").arg(QLatin1String(name.data(), qsizetype(name.size())));
}

} // namespace

void failWalk(qint32 number, const QString& description, qint64 offset)
{
    throw ShapeWalkFailure{ShapeError{number, description, offset}};
}

void failIndex(qint64 index, qint64 size, const char* what, qint64 offset)
{
    // checkIndex(5, 3, "vertex", 120) reports "Subscript out of range: vertex 5 of 3 at byte 120".
    failWalk(kSubscriptOutOfRange,
                 QStringLiteral("Subscript out of range: %1 %2 of %3 at byte %4")
                     .arg(QLatin1String(what))
                     .arg(index)
                     .arg(size)
                     .arg(offset),
                 offset);
}

TokenCursor TokenCursor::topLevel(const QByteArray& data, qint64 at)
{
    // The largest end means next() never rejects the outer token for its length; only the data
    // size bounds the reads.
    return TokenCursor(data.constData(), data.size(), at, std::numeric_limits<qint64>::max());
}

void TokenCursor::failNeed(qint64 at, qint64 bytes) const
{
    failWalk(kSubscriptOutOfRange,
             QStringLiteral("Subscript out of range: the shape data ends before byte %1").arg(at + bytes), at);
}

void TokenCursor::failNext(qint64 at, quint16 expected, bool reachesPast) const
{
    // reachesPast is set when the label runs beyond the token's own end or the token ends past its
    // holder; otherwise the header itself starts beyond the data.
    if (reachesPast)
        failWalk(kSubscriptOutOfRange,
                 QStringLiteral("Subscript out of range: %1 at byte %2 reaches past the token that holds it")
                     .arg(tokenWords(expected))
                     .arg(at),
                 at);
    failWalk(kSubscriptOutOfRange,
             QStringLiteral("Subscript out of range: the shape data ends inside %1 at byte %2")
                 .arg(tokenWords(expected))
                 .arg(at),
             at);
}

QString TokenCursor::label() const
{
    need(start_ + 9, 2 * qint64(labelLength_));
    return utf16(bytes_ + start_ + 9, labelLength_);
}

void TokenCursor::readInts(qint32* into, qint32 count)
{
    // One check covers the whole block; a negative count makes the byte count negative, which need
    // rejects.
    need(pos_, 4 * qint64(count));
    qFromLittleEndian<qint32>(bytes_ + pos_, count, into);
    pos_ += 4 * qint64(count);
}

QString TokenCursor::readString()
{
    need(pos_, 2);
    const qint64 length = qFromLittleEndian<quint16>(bytes_ + pos_);
    // A length of 3 needs 6 more bytes after the 2-byte count, and the cursor then moves 8.
    need(pos_ + 2, 2 * length);
    const QString text = utf16(bytes_ + pos_ + 2, length);
    pos_ += 2 + 2 * length;
    return text;
}

qint32 TokenCursor::readCount(qint64 elementSize)
{
    // The offset is taken before readInt moves the cursor, so the report and the room both count
    // from the count's own field.
    const qint64 at = pos_;
    return checkedCount(readInt(), at, elementSize);
}

qint32 TokenCursor::readCount16(qint64 elementSize)
{
    const qint64 at = pos_;
    return checkedCount(readInt() & 0xffff, at, elementSize);
}

qint32 TokenCursor::checkedCount(qint32 value, qint64 at, qint64 elementSize) const
{
    // The minimum with size_ covers the top-level cursor, whose end is unbounded. With end 100, a
    // count at 60 and 9-byte elements, (100 − 60 − 4) / 9 = 4, so a count of 5 fails.
    const qint64 room = (std::min(end_, size_) - at - 4) / elementSize;
    if (value < 0 || value > room)
        failWalk(kSubscriptOutOfRange,
                 QStringLiteral("Subscript out of range: the count %1 at byte %2 is more than the data holds")
                     .arg(value)
                     .arg(at),
                 at);
    return value;
}

} // namespace orbicam
