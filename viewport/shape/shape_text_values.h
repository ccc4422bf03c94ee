#pragma once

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

} // namespace orbicam
