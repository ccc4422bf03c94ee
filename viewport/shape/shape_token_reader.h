#pragma once

// Bounds-checked reading of the binary shape token form. Every read that would leave the data, every
// token that would reach past the token holding it, and every count that the bytes left in its
// token cannot hold throws ShapeWalkFailure; the walk turns it into its ShapeError. Tokens kept
// inside their containers cannot overlap, so a walk reads each byte a bounded number of times.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "viewport/shape/shape_binary.h"

namespace orbicam {

struct ShapeWalkFailure {
    ShapeError error;
};

[[noreturn]] void failWalk(qint32 number, const QString& description, qint64 offset);

// A token's header: id (low 16 bits), the start of its content and the start of the next token.
struct TokenHeader {
    qint64 start = 0;
    quint16 id = 0;
    qint64 content = 0;
    qint64 end = 0;
    qint32 labelLength = 0;
};

class ShapeTokenReader {
public:
    explicit ShapeTokenReader(const QByteArray& data) : data_(data) {}

    qint64 size() const { return data_.size(); }

    // The token at `at`, which must end by `limit` (the end of the token that holds it).
    TokenHeader header(qint64 at, qint64 limit) const;
    QString label(const TokenHeader& token) const;
    qint32 int32(qint64 at) const;
    quint32 uint32(qint64 at) const { return quint32(int32(at)); }
    float float32(qint64 at) const;
    quint8 byte(qint64 at) const;
    // A 16-bit character count, then that many UTF-16 code units.
    QString string(qint64 at) const;

    // The count at `at`, checked against the elements of at least elementSize bytes that fit
    // between it and limit, so that nothing is allocated for elements that cannot be there.
    qint32 count(qint64 at, qint64 elementSize, qint64 limit) const;
    // The same for counts of which only the low 16 bits are used.
    qint32 count16(qint64 at, qint64 elementSize, qint64 limit) const;

    // Throws when index is outside [0, size).
    static void checkIndex(qint64 index, qint64 size, const char* what, qint64 offset);

private:
    qint32 checkedCount(qint32 value, qint64 at, qint64 elementSize, qint64 limit) const;
    void need(qint64 at, qint64 bytes) const;

    const QByteArray& data_;
};

// The smallest token: 8 bytes of id and length, 1 of label length.
constexpr qint64 kMinTokenSize = 9;

} // namespace orbicam
