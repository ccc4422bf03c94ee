#include "app/vehicle/whole_number.h"

#include <cmath>
#include <limits>

#include "app/vehicle/decimal_text.h"

namespace editor {

WholeNumber RoundHalfEven(double value)
{
    if (!std::isfinite(value))
        return {0, WholeNumberError::Overflow};
    // nearbyint follows the default rounding mode, which is to nearest with ties to even.
    const double rounded = std::nearbyint(value);
    if (rounded < double(std::numeric_limits<int>::min()) || rounded > double(std::numeric_limits<int>::max()))
        return {0, WholeNumberError::Overflow};
    return {int(rounded), WholeNumberError::None};
}

WholeNumber ReadWholeNumber(const QString& text)
{
    const std::optional<double> number = ParseDecimal(text);
    if (!number)
        return {0, WholeNumberError::NotANumber};
    return RoundHalfEven(*number);
}

} // namespace editor
