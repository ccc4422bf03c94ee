#pragma once

// Reading the binary token form front to back. A cursor stands inside one token's content: it reads
// the content's values in order and hands out each nested token as a cursor of its own, moving past
// it. A nested token must end by the end of the token that holds it, and a count must not claim
// more elements than the bytes left in its token can hold; so tokens cannot overlap and every byte
// is read a bounded number of times. Values are read as far as the data goes, as the walk always
// read them. A failure throws ShapeWalkFailure, which the walk turns into its ShapeError.

#include <QByteArray>
#include <QString>
#include <QtEndian>
#include <QtGlobal>
#include <cstring>

#include "viewport/shape/shape_binary.h"

namespace orbicam {

struct ShapeWalkFailure {
    ShapeError error;
};

[[noreturn]] void failWalk(qint32 number, const QString& description, qint64 offset);

[[noreturn]] void failIndex(qint64 index, qint64 size, const char* what, qint64 offset);

// Throws when index is outside [0, size); `what` and offset name it in the report.
inline void checkIndex(qint64 index, qint64 size, const char* what, qint64 offset)
{
    if (index < 0 || index >= size)
        failIndex(index, size, what, offset);
}

// The smallest token: 8 bytes of id and length, 1 of label length.
constexpr qint64 kMinTokenSize = 9;

// For next(): a token the walk takes whatever its id (it looks at the id itself).
constexpr quint16 kAnyToken = 0;

class TokenCursor {
public:
    // The bytes of `data` from `at` on, as the content of a token without bounds: the outermost token
    // may claim more bytes than the data holds (a shape cut short is read as far as it goes).
    static TokenCursor topLevel(const QByteArray& data, qint64 at);

    // The token at the cursor, read as `expected`: the walk goes by the order of the tokens and does
    // not check the id, but reports name what it was reading. The cursor moves past the token; the
    // cursor returned stands at the start of its content.
    TokenCursor next(quint16 expected = kAnyToken)
    {
        const qint64 at = pos_;
        if (at < 0 || at > size_ - kMinTokenSize)
            failNext(at, expected, false);
        const qint64 end = at + 8 + qint64(qFromLittleEndian<quint32>(bytes_ + at + 4));
        const qint32 labelLength = quint8(bytes_[at + 8]);
        const qint64 content = at + 9 + 2 * qint64(labelLength);
        if (content > end || end > end_)
            failNext(at, expected, true);
        TokenCursor token(bytes_, size_, content, end);
        token.start_ = at;
        token.id_ = quint16(qFromLittleEndian<quint32>(bytes_ + at) & 0xffff);
        token.labelLength_ = labelLength;
        pos_ = end;
        return token;
    }
    void skip(quint16 expected) { next(expected); }
    // After a nested cursor read on: continue where it stands, not at its token's end.
    void resumeAt(const TokenCursor& nested) { pos_ = nested.pos_; }

    // The token whose content the cursor reads.
    quint16 id() const { return id_; }
    QString label() const;

    qint64 position() const { return pos_; }
    bool atEnd() const { return pos_ >= end_; }
    qint64 bytesLeft() const { return end_ - pos_; }

    qint32 readInt()
    {
        need(pos_, 4);
        const qint32 value = qFromLittleEndian<qint32>(bytes_ + pos_);
        pos_ += 4;
        return value;
    }
    float readFloat()
    {
        const quint32 bits = quint32(readInt());
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    // count values at once, into `into`.
    void readInts(qint32* into, qint32 count);
    // A 16-bit character count, then that many UTF-16 code units.
    QString readString();
    void skipValue() { pos_ += 4; }

    // A list's count, checked against the elements of at least elementSize bytes that fit in the
    // rest of the token, so that nothing is allocated for elements that cannot be there.
    qint32 readCount(qint64 elementSize = kMinTokenSize);
    // The same for counts of which only the low 16 bits are used.
    qint32 readCount16(qint64 elementSize = kMinTokenSize);

    // Hands each of `count` element tokens, read as elementId, to each(TokenCursor).
    template <typename Each>
    void forEachElement(qint32 count, quint16 elementId, Each&& each)
    {
        for (qint32 i = 0; i < count; ++i)
            each(next(elementId));
    }

private:
    TokenCursor(const char* bytes, qint64 size, qint64 pos, qint64 end) : bytes_(bytes), size_(size), pos_(pos), end_(end)
    {
    }
    void need(qint64 at, qint64 bytes) const
    {
        if (at < 0 || bytes < 0 || at > size_ - bytes)
            failNeed(at, bytes);
    }
    [[noreturn]] void failNeed(qint64 at, qint64 bytes) const;
    // The token at `at` starts past the data's end, or reaches past the token that holds it.
    [[noreturn]] void failNext(qint64 at, quint16 expected, bool reachesPast) const;
    qint32 checkedCount(qint32 value, qint64 at, qint64 elementSize) const;

    const char* bytes_;
    qint64 size_;
    qint64 pos_;
    qint64 end_;
    qint64 start_ = -1; // the token's first byte
    quint16 id_ = 0;
    qint32 labelLength_ = 0;
};

} // namespace orbicam
