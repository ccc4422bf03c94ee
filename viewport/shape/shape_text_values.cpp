#include "viewport/shape/shape_text_values.h"

#include <charconv>
#include <cmath>
#include <string>

namespace orbicam {

namespace {

using plain::kExactMantissa;
using plain::kPowersOfTen;
using plain::hexDigit;
using plain::kNotHex;
// Beyond this no exponent changes the outcome (the value is 0 or out of range either way), and
// capping it keeps the count from overflowing on a long run of digits.
constexpr int kExponentCap = 100000;

bool isDigit(char16_t c) { return c >= '0' && c <= '9'; }

// The leading decimal number of a token: where it ends and, while it has at most 19 significant
// digits, its exact mantissa and power of ten.
struct DecimalPrefix {
    std::size_t end = 0;  // code units taken, sign included; 0 when there is no number
    bool negative = false;
    bool hasFraction = false;
    bool hasExponent = false;
    std::uint64_t mantissa = 0;
    int exponent = 0;       // value = mantissa × 10^exponent while !inexact
    bool inexact = false;   // more significant digits than the mantissa holds
    int magnitude = 0;      // position of the first significant digit relative to the point
};

DecimalPrefix scanDecimal(const char16_t* s, std::size_t n)
{
    DecimalPrefix d;
    std::size_t i = 0;
    if (i < n && (s[i] == '+' || s[i] == '-'))
        d.negative = s[i++] == '-';
    int digits = 0;      // significant digits kept in the mantissa
    int dropped = 0;     // integer digits beyond the mantissa's reach
    bool anyDigit = false;
    bool significant = false;
    for (; i < n && isDigit(s[i]); ++i) {
        anyDigit = true;
        significant = significant || s[i] != '0';
        if (!significant)
            continue;
        if (digits < 19) {
            d.mantissa = d.mantissa * 10 + (s[i] - '0');
            ++digits;
        } else {
            d.inexact = d.inexact || s[i] != '0';
            ++dropped;
        }
    }
    int integerDigits = digits + dropped;
    int fractionDigits = 0;  // fraction digits taken into the mantissa
    int leadingFractionZeros = 0;
    if (i < n && s[i] == '.' && ((i + 1 < n && isDigit(s[i + 1])) || anyDigit)) {
        d.hasFraction = true;
        for (++i; i < n && isDigit(s[i]); ++i) {
            anyDigit = true;
            if (!significant && s[i] == '0') {
                if (leadingFractionZeros < kExponentCap)
                    ++leadingFractionZeros;
                continue;
            }
            significant = true;
            if (digits < 19) {
                d.mantissa = d.mantissa * 10 + (s[i] - '0');
                ++digits;
                ++fractionDigits;
            } else {
                d.inexact = d.inexact || s[i] != '0';
            }
        }
    }
    if (!anyDigit)
        return DecimalPrefix();
    d.end = i;
    int exponent = 0;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        bool negativeExponent = false;
        if (j < n && (s[j] == '+' || s[j] == '-'))
            negativeExponent = s[j++] == '-';
        if (j < n && isDigit(s[j])) {
            for (; j < n && isDigit(s[j]); ++j) {
                if (exponent < kExponentCap)
                    exponent = exponent * 10 + (s[j] - '0');
            }
            if (negativeExponent)
                exponent = -exponent;
            d.hasExponent = true;
            d.end = j;
        }
    }
    d.exponent = exponent + dropped - fractionDigits - leadingFractionZeros;
    d.magnitude = integerDigits > 0 ? integerDigits + exponent : exponent - leadingFractionZeros;
    return d;
}

// The prefix as a correctly rounded double. False when it lies beyond a double's range.
bool prefixValue(const char16_t* s, const DecimalPrefix& d, double& value)
{
    if (d.mantissa == 0 && !d.inexact) {
        value = d.negative ? -0.0 : 0.0;
        return true;
    }
    if (!d.inexact && d.mantissa <= kExactMantissa && d.exponent >= -22 && d.exponent <= 22) {
        // Both factors are exact doubles, so one multiplication or division rounds correctly.
        const double m = static_cast<double>(d.mantissa);
        value = d.exponent >= 0 ? m * kPowersOfTen[d.exponent] : m / kPowersOfTen[-d.exponent];
        value = d.negative ? -value : value;
        return true;
    }
    // Rare forms (long digit runs, large exponents): the library's exact conversion. The token's
    // code units are all below 256 here, so each narrows to its own character.
    thread_local std::string scratch;
    scratch.assign(d.end, '\0');
    for (std::size_t i = 0; i < d.end; ++i)
        scratch[i] = static_cast<char>(s[i]);
    const char* first = scratch.data() + (scratch[0] == '+' || scratch[0] == '-' ? 1 : 0);
    double magnitude = 0;
    const auto result = std::from_chars(first, scratch.data() + scratch.size(), magnitude);
    if (result.ec == std::errc::result_out_of_range) {
        if (d.magnitude > 0)
            return false;
        magnitude = 0;  // below the smallest double: 0
    }
    value = d.negative ? -magnitude : magnitude;
    return true;
}

} // namespace

TextValueStatus readHexValue(const char16_t* token, std::size_t length, std::uint32_t& value)
{
    if (length == 0)
        return TextValueStatus::NotANumber;
    // Leading zeros are not significant digits; whatever follows them must be hexadecimal.
    std::size_t i = 0;
    while (i < length && token[i] == '0')
        ++i;
    std::uint32_t v = 0;
    for (std::size_t k = i; k < length; ++k) {
        const unsigned digit = hexDigit(token[k]);
        if (digit > 15)
            return TextValueStatus::NotANumber;
        v = v << 4 | digit;
    }
    if (length - i > 8)
        return TextValueStatus::Overflow;
    value = v;
    return TextValueStatus::Ok;
}

TextValueStatus readWholeNumber(const char16_t* token, std::size_t length, std::int32_t& value)
{
    if (plain::readWhole(token, length, value))
        return TextValueStatus::Ok;
    // Ten digits, which may lie beyond the range, without the general scan.
    if (length > 0 && length <= 10) {
        std::size_t i = token[0] == '-' ? 1 : 0;
        if (i < length) {
            std::int64_t v = 0;
            for (; i < length && isDigit(token[i]); ++i)
                v = v * 10 + (token[i] - '0');
            if (i == length) {
                v = token[0] == '-' ? -v : v;
                if (v < INT32_MIN || v > INT32_MAX)
                    return TextValueStatus::Overflow;
                value = static_cast<std::int32_t>(v);
                return TextValueStatus::Ok;
            }
        }
    }
    const DecimalPrefix d = scanDecimal(token, length);
    if (d.end == 0 || d.end != length)
        return TextValueStatus::NotANumber;
    double number = 0;
    if (!prefixValue(token, d, number))
        return TextValueStatus::Overflow;
    const double rounded = std::nearbyint(number);  // halves to even in the default rounding mode
    if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0))
        return TextValueStatus::Overflow;
    value = static_cast<std::int32_t>(rounded);
    return TextValueStatus::Ok;
}

TextValueStatus readLeadingFloat(const char16_t* token, std::size_t length, float& value)
{
    double number = 0;
    if (!plain::readDecimal(token, length, number)) {
        const DecimalPrefix d = scanDecimal(token, length);
        if (d.end == 0) {
            value = 0.0f;
            return TextValueStatus::Ok;
        }
        if (!prefixValue(token, d, number))
            return TextValueStatus::Overflow;
    }
    if (std::fabs(number) >= plain::kFloatLimit)
        return TextValueStatus::Overflow;
    value = static_cast<float>(number);
    return TextValueStatus::Ok;
}

} // namespace orbicam
