#pragma once

#include <QString>
#include <optional>

namespace editor {

// A text read as a number: a decimal number with optional surrounding blanks, sign and fraction
// ("12", " -3.5 ", "+.25", "7."). No value for any other text, including the empty one.
std::optional<double> ParseDecimal(const QString& text);

} // namespace editor
