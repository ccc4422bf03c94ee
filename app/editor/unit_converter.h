#pragma once

#include <QString>
#include <optional>

class QWidget;

// The "..." buttons beside the power and speed fields: the user types a metric value and the field
// receives it in the game's units.
namespace editor {

class VehicleDefinition;

struct UnitConversion {
    const char* field;  // the field that receives the result
    const char* prompt; // the question of the input box
    double factor;      // game units per metric unit
};

extern const UnitConversion kPowerConversion;     // kW to hp
extern const UnitConversion kSpeedConversion;     // km/h to mph
extern const UnitConversion kRackSpeedConversion; // km/h to mph

// Whether the text is a number by the user's locale (Qt's default locale, the system's unless set):
// digits with optional surrounding blanks, sign, exponent, decimal and thousands separators. Gives
// its value.
std::optional<double> ReadLocaleNumber(const QString& text);

// The metric input as the field's text: the input rounded to a whole number, times the factor,
// rounded again (both halves to even). No value for input that is no number or a value outside the
// signed 32-bit range.
std::optional<QString> ConvertUnits(const QString& input, double factor);

// Asks for the metric value and writes the converted value into the field; input that gives no
// value leaves the field as it was, without a message.
void RunUnitConverter(QWidget* owner, VehicleDefinition& vehicle, const UnitConversion& conversion);

} // namespace editor
