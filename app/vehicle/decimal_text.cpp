/*
 * Matches the whole text against one pattern, drops a trailing decimal point ("7." becomes "7"),
 * and converts the rest.
 */
#include "app/vehicle/decimal_text.h"

#include <QRegularExpression>

namespace editor {

std::optional<double> ParseDecimal(const QString& text)
{
    static const QRegularExpression kDecimal(
        QStringLiteral(R"(^[ \t]*([+-]?(?:[0-9]+(?:\.[0-9]*)?|\.[0-9]+))[ \t]*$)"));
    const QRegularExpressionMatch match = kDecimal.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    QString number = match.captured(1);
    if (number.endsWith(u'.'))
        number.chop(1);
    bool ok = false;
    const double value = number.toDouble(&ok);
    // A failed conversion gives no value rather than 0.
    return ok ? std::optional<double>(value) : std::nullopt;
}

} // namespace editor
