#pragma once

// Where the tokens of a text shape lie, found a block of code units at a time: a bit per unit
// tells whether it separates tokens, so a token's ends are found by counting bits rather than by a
// test and a branch per unit, whose outcome (the length of each number and name) no predictor knows.

#include <cstdint>

namespace orbicam {

constexpr int kTextBlockUnits = 64;

// Tokens are separated by units below 33 read as signed 16-bit values: white space, controls, and
// 0x8000 and above.
inline bool isTextSeparator(char16_t unit)
{
    return static_cast<std::int16_t>(unit) < 33;
}

struct TextUnitMasks {
    std::uint64_t separators = 0; // isTextSeparator
    std::uint64_t wide = 0;       // codes 256 to 0x7FFF, which a shape cannot hold
};

// The masks of the kTextBlockUnits code units from `at` on (bit k for at[k]); units at or past
// `end` count as separators and are not read.
TextUnitMasks textUnitMasks(const char16_t* at, const char16_t* end);

} // namespace orbicam
