#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace orbicam {

// Reading the values of a text shape's tokens. A token is a run of 16-bit code units taken from
// the text in place; every reader looks only at the token it is given.
enum class TextValueStatus { Ok, NotANumber, Overflow };

// One to eight significant hexadecimal digits, either case; eight digits with the high bit set
// give the 32-bit two's complement pattern (ff000000 is 0xFF000000).
TextValueStatus readHexValue(const char16_t* token, std::size_t length, std::uint32_t& value);

// A decimal number (sign, digits, fraction, exponent) that fills the whole token, rounded to the
// nearest whole number with halves to the even neighbour; it must fit a signed 32-bit integer.
TextValueStatus readWholeNumber(const char16_t* token, std::size_t length, std::int32_t& value);

// The decimal number the token begins with, as a 32-bit float: optional sign, digits with a point
// as decimal separator and an optional exponent. A token that does not begin with a number gives
// 0; a number beyond the range of a 32-bit float is an overflow.
TextValueStatus readLeadingFloat(const char16_t* token, std::size_t length, float& value);

// The common forms of each kind, nearly every value of a shape, read inline by the conversion.
// Each gives the value the reader above gives; false means the token has another form (or is no
// number at all) and must go to that reader.
namespace plain {

inline constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                          1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                          1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
inline constexpr std::uint64_t kExactMantissa = std::uint64_t(1) << 53;
// Doubles from halfway above the largest float on round to infinity.
inline constexpr double kFloatLimit = 0x1.ffffffp127;

// The value of a hexadecimal digit of either case; above 15 for any other unit.
inline constexpr unsigned char kNotHex = 16;
struct HexDigits {
    unsigned char value[128];
    constexpr HexDigits() : value()
    {
        for (unsigned char& v : value)
            v = kNotHex;
        for (int c = 0; c < 10; ++c)
            value['0' + c] = static_cast<unsigned char>(c);
        for (int c = 0; c < 6; ++c)
            value['a' + c] = value['A' + c] = static_cast<unsigned char>(10 + c);
    }
};
inline constexpr HexDigits kHexDigits;

inline unsigned hexDigit(char16_t c) { return c < 128 ? kHexDigits.value[c] : kNotHex; }

// One to eight hexadecimal digits.
inline bool readHex(const char16_t* s, std::size_t n, std::uint32_t& value)
{
    if (n == 0 || n > 8)
        return false;
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned digit = hexDigit(s[i]);
        if (digit > 15)
            return false;
        v = v << 4 | digit;
    }
    value = v;
    return true;
}

// An optional "-" and one to nine digits.
inline bool readWhole(const char16_t* s, std::size_t n, std::int32_t& value)
{
    const std::size_t from = n > 0 && s[0] == '-' ? 1 : 0;
    if (n == from || n - from > 9)
        return false;
    std::uint32_t v = 0;
    for (std::size_t i = from; i < n; ++i) {
        const unsigned digit = unsigned(s[i]) - '0';
        if (digit > 9)
            return false;
        v = v * 10 + digit;
    }
    value = from ? -std::int32_t(v) : std::int32_t(v);
    return true;
}

// An optional sign, digits and an optional point followed by digits, filling the whole token with
// at most 19 digits, as a correctly rounded double.
inline bool readDecimal(const char16_t* s, std::size_t n, double& value)
{
    std::size_t i = n > 0 && (s[0] == '-' || s[0] == '+') ? 1 : 0;
    const bool negative = i == 1 && s[0] == '-';
    const std::size_t integerFrom = i;
    std::uint64_t m = 0; // wraps beyond 19 digits, which are refused below
    for (; i < n && unsigned(s[i]) - '0' <= 9; ++i)
        m = m * 10 + (s[i] - '0');
    const std::size_t integerDigits = i - integerFrom;
    std::size_t fractionDigits = 0;
    if (i < n && s[i] == '.') {
        const std::size_t fractionFrom = ++i;
        for (; i < n && unsigned(s[i]) - '0' <= 9; ++i)
            m = m * 10 + (s[i] - '0');
        fractionDigits = i - fractionFrom;
        if (fractionDigits == 0)
            return false;
    }
    if (i != n || integerDigits == 0 || integerDigits + fractionDigits > 19 || m > kExactMantissa)
        return false;
    // Both factors are exact doubles, so the one division rounds correctly.
    const double magnitude = m == 0 ? 0.0 : static_cast<double>(m) / kPowersOfTen[fractionDigits];
    value = negative ? -magnitude : magnitude;
    return true;
}

// readDecimal's form, within the range of a float.
inline bool readFloat(const char16_t* s, std::size_t n, float& value)
{
    double number = 0;
    if (!readDecimal(s, n, number) || !(std::fabs(number) < kFloatLimit))
        return false;
    value = static_cast<float>(number);
    return true;
}

} // namespace plain

} // namespace orbicam
