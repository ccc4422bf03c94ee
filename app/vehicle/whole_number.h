#pragma once

#include <QString>

// Texts and doubles brought to signed 32-bit whole numbers the way the program's fields are read:
// a decimal number with optional blanks, sign and fraction, rounded half to even.
namespace editor {

enum class WholeNumberError {
    None,
    NotANumber, // the text is no decimal number
    Overflow,   // the rounded value is outside the signed 32-bit range
};

struct WholeNumber {
    int value = 0;
    WholeNumberError error = WholeNumberError::None;
    bool ok() const { return error == WholeNumberError::None; }
};

// Rounds to the nearest whole number, halves to the even neighbour (2.5 gives 2, 3.5 gives 4).
WholeNumber RoundHalfEven(double value);

// Reads " 12.5 " as 12, "-3" as -3; anything that is not a decimal number fails.
WholeNumber ReadWholeNumber(const QString& text);

} // namespace editor
