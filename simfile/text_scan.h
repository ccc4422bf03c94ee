#pragma once

#include <QString>
#include <QStringView>
#include <QtAlgorithms>
#include <QtGlobal>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

// Letter classes and scans of the text-file reader, eight or sixteen letters at a time where the
// processor allows. The reader sees a file as its lines joined without separators, with tabs as
// blanks, but scans the text in place: the stretches it hands around still hold line breaks (which
// count as nothing) and tabs (which count as blanks).
namespace quillset::scan {

constexpr char16_t kBlank = u' ';
constexpr char16_t kTab = u'\t';
constexpr char16_t kCR = u'\r';
constexpr char16_t kLF = u'\n';
constexpr char16_t kOpen = u'(';
constexpr char16_t kClose = u')';

Q_ALWAYS_INLINE bool isBreak(char16_t c)
{
    return c == kCR || c == kLF;
}

// A letter that is a blank in the joined lines, or no letter at all. One comparison for the
// letters of names and values, which are all above the blank.
Q_ALWAYS_INLINE bool isSpace(char16_t c)
{
    return c <= kBlank && ((1ull << kBlank | 1ull << kTab | 1ull << kCR | 1ull << kLF) >> c & 1);
}

Q_ALWAYS_INLINE bool isBlankOrTab(char16_t c)
{
    return c <= kBlank && ((1ull << kBlank | 1ull << kTab) >> c & 1);
}

// A tab or a line break: a letter that the joined lines read differently.
Q_ALWAYS_INLINE bool isTabOrBreak(char16_t c)
{
    return c <= kCR && ((1u << kTab | 1u << kCR | 1u << kLF) >> c & 1);
}

Q_ALWAYS_INLINE QStringView trimSpace(const char16_t* b, const char16_t* e)
{
    while (b < e && isSpace(*b))
        ++b;
    while (e > b && isSpace(e[-1]))
        --e;
    return QStringView(b, e);
}

Q_ALWAYS_INLINE QStringView trimSpace(QStringView s)
{
    return trimSpace(s.utf16(), s.utf16() + s.size());
}

// Whether `s` reads the same in the joined lines, that is holds no tab and no line break.
bool isJoined(QStringView s);

// `s` as the joined lines read it.
QString joined(QStringView s);

// The position of the first `c` in text[from, size), or size.
inline qsizetype find(const char16_t* text, qsizetype from, qsizetype size, char16_t c)
{
    qsizetype i = from;
#ifdef __SSE2__
    const __m128i wanted = _mm_set1_epi16(short(c));
    for (; i + 8 <= size; i += 8) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        const int mask = _mm_movemask_epi8(_mm_cmpeq_epi16(chunk, wanted));
        if (mask != 0)
            return i + qCountTrailingZeroBits(quint32(mask)) / 2;
    }
#endif
    while (i < size && text[i] != c)
        ++i;
    return i;
}

// The position of the first CR or LF in text[from, size), or size.
inline qsizetype lineEnd(const char16_t* text, qsizetype from, qsizetype size)
{
    qsizetype i = from;
#ifdef __SSE2__
    const __m128i cr = _mm_set1_epi16(kCR);
    const __m128i lf = _mm_set1_epi16(kLF);
    for (; i + 8 <= size; i += 8) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        const int mask = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(chunk, cr), _mm_cmpeq_epi16(chunk, lf)));
        if (mask != 0)
            return i + qCountTrailingZeroBits(quint32(mask)) / 2;
    }
#endif
    while (i < size && !isBreak(text[i]))
        ++i;
    return i;
}

#ifdef __SSE2__
// Where the brackets and line breaks stand among sixteen letters: bit i for letter i.
struct Marks {
    quint32 open, close, breaks;
};

Q_ALWAYS_INLINE Marks marksOf16(const char16_t* p)
{
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 8));
    const __m128i open = _mm_set1_epi16(kOpen);
    const __m128i close = _mm_set1_epi16(kClose);
    const __m128i cr = _mm_set1_epi16(kCR);
    const __m128i lf = _mm_set1_epi16(kLF);
    // Each comparison gives 0 or -1 per letter: packing two of them keeps one byte per letter.
    const auto mask = [](__m128i x, __m128i y) { return quint32(_mm_movemask_epi8(_mm_packs_epi16(x, y))); };
    return {mask(_mm_cmpeq_epi16(a, open), _mm_cmpeq_epi16(b, open)),
            mask(_mm_cmpeq_epi16(a, close), _mm_cmpeq_epi16(b, close)),
            mask(_mm_or_si128(_mm_cmpeq_epi16(a, cr), _mm_cmpeq_epi16(a, lf)),
                 _mm_or_si128(_mm_cmpeq_epi16(b, cr), _mm_cmpeq_epi16(b, lf)))};
}
#endif

} // namespace quillset::scan
