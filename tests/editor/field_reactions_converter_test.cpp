/*
 * Checks ConvertUnits. It reads a number from text, rounds it to a whole number, multiplies by a
 * factor and rounds the product, both half to even. It gives no value when the text is not a
 * number or either value leaves the signed 32-bit range. ReadLocaleNumber is checked against the
 * default locale's separators, and the three converter buttons are driven with scripted input
 * answers to see each field filled once and left alone on bad answers.
 */
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <gtest/gtest.h>

#include "app/editor/main_window.h"
#include "app/editor/unit_converter.h"
#include "support/scripted_prompts.h"

using editor::ConvertUnits;
using editor::frmMain;

namespace {

TEST(UnitConverter, RoundsTheInputAndTheProductHalfToEven)
{
    // Traced: 25 x 1.34 = 33.5 goes to 34 and 75 x 1.34 = 100.5 to 100. 2.5 is rounded to 2 first,
    // so 2 x 1.34 = 2.68 gives 3. 2000000000 x 1.34 = 2.68 billion is out of range, while
    // 2147483647 x 0.621 is about 1333587344.8 and rounds up.
    const struct {
        const char* input;
        double factor;
        const char* result; // nullptr: the field stays as it was
    } cases[] = {
        {"1000", 1.34, "1340"}, {"25", 1.34, "34"},   {"75", 1.34, "100"},  {"2.5", 1.34, "3"},
        {"100", 0.621, "62"},   {"500", 0.621, "310"}, {"1500", 0.621, "932"},
        {" 100 ", 0.621, "62"}, {"-100", 0.621, "-62"}, {"1e3", 1.34, "1340"}, {"0", 1.34, "0"},
        {"abc", 1.34, nullptr}, {"", 1.34, nullptr},  {"   ", 1.34, nullptr}, {"12abc", 0.621, nullptr},
        // Outside the signed 32-bit range, as input or as product: ignored.
        {"3000000000", 0.621, nullptr}, {"2000000000", 1.34, nullptr}, {"1e300", 1.34, nullptr},
        {"-2147483649", 0.621, nullptr}, {"2147483647", 0.621, "1333587345"},
    };
    for (const auto& c : cases) {
        // An empty optional means the field must be left untouched.
        const std::optional<QString> result = ConvertUnits(c.input, c.factor);
        if (c.result)
            EXPECT_EQ(result.value_or("(none)"), QString(c.result)) << c.input;
        else
            EXPECT_FALSE(result.has_value()) << c.input << " gave " << result->toStdString();
    }
}

TEST(UnitConverter, FollowsTheLocalesSeparators)
{
    // The default locale is saved and put back at the end, so later tests parse as before.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // German uses a comma for decimals and a dot for grouping, so "1.000" is a thousand.
    EXPECT_EQ(editor::ReadLocaleNumber("2,5").value_or(0), 2.5);
    EXPECT_EQ(editor::ReadLocaleNumber("1.000").value_or(0), 1000.0);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // US grouping commas are accepted.
    EXPECT_EQ(editor::ReadLocaleNumber("1,000.5").value_or(0), 1000.5);
    EXPECT_FALSE(editor::ReadLocaleNumber("\t5").has_value()) << "only blanks surround a number";
    QLocale::setDefault(saved);
}

TEST(UnitConverter, ButtonsAskAndFillTheirFields)
{
    frmMain w(platform::ProgramFolder());
    // Each button's field, prompt text and expected conversion.
    const struct {
        const char* button;
        const char* field;
        const char* prompt;
        const char* input;
        const char* result;
    } cases[] = {
        {"cmdPower", "txtPower", "Enter the power (in kW) of the vehicle:", "1000", "1340"},
        {"cmdSpeed", "txtSpeed", "Enter the speed (in kmh-1) of the vehicle:", "500", "310"},
        {"cmdRackSpeed", "txtRackSpeed", "Enter the rack speed (in kmh-1) of the vehicle:", "1500", "932"},
    };
    for (const auto& c : cases) {
        ScriptedPromptsScope prompts;
        // One good answer, then three that must be ignored: an empty answer, a word, and a number
        // beyond 32 bits.
        prompts->inputAnswers = {c.input, "", "lots", "99999999999"};
        auto* button = qobject_cast<QPushButton*>(w.fieldControl(c.button));
        auto* box = qobject_cast<QLineEdit*>(w.fieldControl(c.field));
        button->click();
        EXPECT_EQ(box->text(), c.result) << c.button;
        EXPECT_EQ(w.definition().text(c.field), c.result);
        // Cancel (empty), words and numbers too large for the field leave it alone, silently.
        for (int k = 0; k < 3; ++k)
            button->click();
        EXPECT_EQ(box->text(), c.result) << c.button;
        // A fresh scope for each button, so exactly this button's four prompts are counted.
        ASSERT_EQ(prompts->asked.size(), 4);
        for (const AskedQuestion& q : prompts->asked) {
            EXPECT_EQ(q.kind, AskedQuestion::Input);
            EXPECT_EQ(q.text, c.prompt);
            EXPECT_EQ(q.title, "Plinthwork for Tarnwick");
        }
    }
}

} // namespace
