#include "app/editor/unit_converter.h"

#include <QLocale>

#include "app/vehicle/vehicle_definition.h"
#include "app/vehicle/whole_number.h"
#include "platform/prompts.h"

namespace editor {

const UnitConversion kPowerConversion = {"txtPower", "Enter the power (in kW) of the vehicle:", 1.34};
const UnitConversion kSpeedConversion = {"txtSpeed", "Enter the speed (in kmh-1) of the vehicle:", 0.621};
const UnitConversion kRackSpeedConversion = {"txtRackSpeed", "Enter the rack speed (in kmh-1) of the vehicle:",
                                             0.621};

std::optional<double> ReadLocaleNumber(const QString& text)
{
    // Only blanks surround a number; the locale's parser would take other white space too.
    qsizetype begin = 0, end = text.size();
    while (begin < end && text.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char(' '))
        --end;
    const QString number = text.mid(begin, end - begin);
    if (number.isEmpty() || number.front().isSpace() || number.back().isSpace())
        return std::nullopt;
    bool ok = false;
    const double value = QLocale().toDouble(number, &ok);
    if (!ok)
        return std::nullopt;
    return value;
}

std::optional<QString> ConvertUnits(const QString& input, double factor)
{
    const std::optional<double> metric = ReadLocaleNumber(input);
    if (!metric)
        return std::nullopt;
    const WholeNumber whole = RoundHalfEven(*metric);
    if (!whole.ok())
        return std::nullopt;
    const WholeNumber converted = RoundHalfEven(static_cast<double>(whole.value) * factor);
    if (!converted.ok())
        return std::nullopt;
    return QString::number(converted.value);
}

void RunUnitConverter(QWidget* owner, VehicleDefinition& vehicle, const UnitConversion& conversion)
{
    const QString input = platform::InputBox(owner, QLatin1String(conversion.prompt));
    if (const std::optional<QString> text = ConvertUnits(input, conversion.factor))
        vehicle.setText(QLatin1String(conversion.field), *text);
}

} // namespace editor
