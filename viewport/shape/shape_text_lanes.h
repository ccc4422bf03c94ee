#pragma once

// The plain values of a text shape (shape_text_values.h) read eight code units at a time: the
// token's last eight units are loaded at once, so that a number's digits end up in place whatever
// its length, and checked and combined without a branch per digit. The load reaches back before
// the token into the text, never past its end; a token too near the start of the text, or of
// another form, is read by the plain readers.

#include <cstdint>
#include <cstring>

#include "viewport/shape/shape_text_values.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orbicam {
namespace lanes {

#if defined(__SSE2__)

// Lanes 8 - count to 7 set (count 0 to 8): the token's part of the eight units loaded.
inline __m128i lastLanes(std::size_t count)
{
    const __m128i index = _mm_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7);
    return _mm_cmpgt_epi16(index, _mm_set1_epi16(short(7 - count)));
}

inline __m128i loadLast8(const char16_t* end)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(end - 8));
}

// The low byte of each lane, lane 0 in the lowest byte.
inline std::uint64_t laneBytes(__m128i lanes)
{
    const __m128i bytes = _mm_packus_epi16(lanes, _mm_setzero_si128());
    std::uint64_t packed;
    std::memcpy(&packed, &bytes, sizeof packed);  // low eight bytes
    return packed;
}

// Eight decimal digits, one a byte, the first in the lowest byte, as their number.
inline std::uint32_t eightDigits(std::uint64_t digits)
{
    digits = digits * 10 + (digits >> 8);
    digits = (((digits & 0x000000FF000000FFull) * (100 + (1000000ull << 32))) +
              (((digits >> 16) & 0x000000FF000000FFull) * (1 + (10000ull << 32)))) >> 32;
    return std::uint32_t(digits);
}

// Lanes whose unit is no decimal digit, and each unit's digit value.
inline __m128i notDigits(__m128i units, __m128i& values)
{
    values = _mm_sub_epi16(units, _mm_set1_epi16('0'));
    return _mm_or_si128(_mm_cmpgt_epi16(values, _mm_set1_epi16(9)), _mm_cmplt_epi16(values, _mm_setzero_si128()));
}

#endif

// plain::readHex.
inline bool readHex(const char16_t* s, std::size_t n, const char16_t* textBegin, std::uint32_t& value)
{
#if defined(__SSE2__)
    if (n >= 1 && n <= 8 && s + n - textBegin >= 8) {
        const __m128i units = loadLast8(s + n);
        const __m128i token = lastLanes(n);
        __m128i digits;
        const __m128i isDigit = _mm_andnot_si128(notDigits(units, digits), token);
        const __m128i letters = _mm_sub_epi16(_mm_or_si128(units, _mm_set1_epi16(0x20)), _mm_set1_epi16('a'));
        const __m128i isLetter = _mm_andnot_si128(
            _mm_or_si128(_mm_cmpgt_epi16(letters, _mm_set1_epi16(5)), _mm_cmplt_epi16(letters, _mm_setzero_si128())),
            token);
        if (_mm_movemask_epi8(_mm_or_si128(isDigit, isLetter)) != _mm_movemask_epi8(token))
            return false;
        const __m128i nibbles = _mm_or_si128(_mm_and_si128(digits, isDigit),
                                             _mm_and_si128(_mm_add_epi16(letters, _mm_set1_epi16(10)), isLetter));
        const std::uint64_t x = laneBytes(nibbles);  // byte k: the nibble of lane k, the first the highest
        const std::uint64_t pairs = ((x << 4) & 0x00F000F000F000F0ull) | ((x >> 8) & 0x000F000F000F000Full);
        const std::uint64_t quads = (pairs | (pairs >> 8)) & 0x0000FFFF0000FFFFull;
        value = __builtin_bswap32(std::uint32_t(quads | (quads >> 16)));
        return true;
    }
#endif
    (void)textBegin;
    return plain::readHex(s, n, value);
}

// plain::readWhole.
inline bool readWhole(const char16_t* s, std::size_t n, const char16_t* textBegin, std::int32_t& value)
{
#if defined(__SSE2__)
    const std::size_t from = n > 0 && s[0] == '-' ? 1 : 0;
    if (n > from && n - from <= 8 && s + n - textBegin >= 8) {
        const __m128i token = lastLanes(n - from);
        __m128i digits;
        if (_mm_movemask_epi8(_mm_and_si128(notDigits(loadLast8(s + n), digits), token)) != 0)
            return false;
        const std::uint32_t v = eightDigits(laneBytes(_mm_and_si128(digits, token)));
        value = from ? -std::int32_t(v) : std::int32_t(v);
        return true;
    }
#endif
    (void)textBegin;
    return plain::readWhole(s, n, value);
}

// plain::readFloat.
inline bool readFloat(const char16_t* s, std::size_t n, const char16_t* textBegin, float& value)
{
#if defined(__SSE2__)
    const std::size_t from = n > 0 && (s[0] == '-' || s[0] == '+') ? 1 : 0;
    const std::size_t count = n - from;  // digits and the point
    if (n > from && count <= 8 && s + n - textBegin >= 8) {
        const __m128i units = loadLast8(s + n);
        const __m128i token = lastLanes(count);
        const int point = _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi16(units, _mm_set1_epi16('.')), token));
        __m128i digits;
        const int wrong = _mm_movemask_epi8(_mm_and_si128(notDigits(units, digits), token));
        if (wrong != point)
            return false;  // a unit other than a digit or a point
        std::uint64_t x = laneBytes(_mm_and_si128(digits, token));
        std::size_t fractionDigits = 0;
        if (point != 0) {
            const int at = __builtin_ctz(unsigned(point)) / 2;  // lane of the point
            if ((point & (point - 1) & ~(3 << (2 * at))) != 0 || at == 7 || at == int(8 - count))
                return false;  // two points, or no digits after or before it
            fractionDigits = std::size_t(7 - at);
            // The digits before the point move one lane on, onto it.
            const std::uint64_t after = x & (~std::uint64_t(0) << (8 * (at + 1)));
            const std::uint64_t before = x & ((std::uint64_t(1) << (8 * at)) - 1);
            x = after | (before << 8);
        }
        // Both factors are exact doubles, so the one division rounds correctly; a float's
        // rounding is the same either side of 0, so the sign is set afterwards, without a branch.
        const double magnitude = static_cast<double>(eightDigits(x)) / plain::kPowersOfTen[fractionDigits];
        const float rounded = static_cast<float>(magnitude);
        std::uint32_t bits;
        std::memcpy(&bits, &rounded, sizeof bits);
        bits |= std::uint32_t(s[0] == '-') << 31;
        std::memcpy(&value, &bits, sizeof value);
        return true;
    }
#endif
    (void)textBegin;
    return plain::readFloat(s, n, value);
}

} // namespace lanes
} // namespace orbicam
