/*
 * Converts between Windows-1252 bytes and QString. Every byte stands for the code point of its own
 * value except 0x80..0x9F, which go through kHighControls; encoding reverses that through a hash
 * built from the same table.
 */
#include "platform/codepage.h"

#include <QHash>

namespace platform {
namespace {

// 0x80..0x9F are the only bytes where Windows-1252 differs from Latin-1.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Built once on first use; each table entry maps back to 0x80 plus its index.
const QHash<char16_t, char>& reverseHighControls()
{
    static const QHash<char16_t, char> table = [] {
        QHash<char16_t, char> t;
        for (int i = 0; i < 32; ++i)
            t.insert(kHighControls[i], static_cast<char>(0x80 + i));
        return t;
    }();
    return table;
}

} // namespace

QString fromAnsi(const QByteArray& bytes)
{
    QString out;
    out.resize(bytes.size());
    QChar* dst = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        // Byte 0x85 reads kHighControls[5]; bytes below 0x80 and from 0xA0 up become the code
        // point of the same value.
        dst[i] = (b >= 0x80 && b < 0xA0) ? QChar(kHighControls[b - 0x80]) : QChar(b);
    }
    return out;
}

QByteArray toAnsi(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // A code point in 0x80..0x9F is encoded only when the table holds it; each UTF-16 unit is
        // encoded on its own, so a surrogate pair gives two '?'.
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.append(static_cast<char>(u));
            continue;
        }
        const auto it = reverseHighControls().constFind(u);
        out.append(it != reverseHighControls().constEnd() ? *it : '?');
    }
    return out;
}

} // namespace platform
