#include <QString>
#include <QStringList>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>

#include "viewport/shape/shape_text_values.h"

using orbicam::TextValueStatus;

namespace {

constexpr auto Ok = TextValueStatus::Ok;
constexpr auto Nan = TextValueStatus::NotANumber;
constexpr auto Over = TextValueStatus::Overflow;

const char16_t* units(const QString& s) { return reinterpret_cast<const char16_t*>(s.utf16()); }

} // namespace

TEST(TextShapeValues, Hexadecimal)
{
    const struct {
        const char* text;
        TextValueStatus status;
        std::uint32_t value;
    } cases[] = {
        {"00000000", Ok, 0},
        {"ff000000", Ok, 0xFF000000u},   // high bit set: the two's complement pattern
        {"FF969696", Ok, 0xFF969696u},
        {"1", Ok, 1},
        {"ffff", Ok, 0xFFFF},            // fewer than eight digits keep their value
        {"0000000012345678", Ok, 0x12345678}, // leading zeros are not significant
        {"123456789", Over, 0},
        {"0x10", Nan, 0},
        {"-1", Nan, 0},
        {"12g4", Nan, 0},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        std::uint32_t value = 0;
        EXPECT_EQ(orbicam::readHexValue(units(text), text.size(), value), c.status) << c.text;
        if (c.status == Ok)
            EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(TextShapeValues, WholeNumbersRoundHalvesToEven)
{
    const struct {
        const char* text;
        TextValueStatus status;
        std::int32_t value;
    } cases[] = {
        {"0", Ok, 0},
        {"-3", Ok, -3},
        {"+7", Ok, 7},
        {"2147483647", Ok, 2147483647},
        {"-2147483648", Ok, INT32_MIN},
        {"2147483648", Over, 0},
        {"-2147483649", Over, 0},
        {"99999999999999999999", Over, 0},
        {"2.5", Ok, 2},
        {"3.5", Ok, 4},
        {"-2.5", Ok, -2},
        {"2.51", Ok, 3},
        {".5", Ok, 0},
        {"7.", Ok, 7},
        {"1e3", Ok, 1000},
        {"1e10", Over, 0},
        {"12abc", Nan, 0},   // the whole token must be the number
        {"abc", Nan, 0},
        {"-", Nan, 0},
        {"1e", Nan, 0},
        {"ff000000", Nan, 0},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        std::int32_t value = 0;
        EXPECT_EQ(orbicam::readWholeNumber(units(text), text.size(), value), c.status) << c.text;
        if (c.status == Ok)
            EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(TextShapeValues, FloatsTakeTheLeadingNumber)
{
    const struct {
        const char* text;
        TextValueStatus status;
        float value;
    } cases[] = {
        {"-1.23867", Ok, -1.23867f},
        {"40", Ok, 40.0f},
        {"0.000244141", Ok, 0.000244141f},
        {"1.5e3", Ok, 1500.0f},
        {"2E-2", Ok, 0.02f},
        {"+.5", Ok, 0.5f},
        {"1.5abc", Ok, 1.5f},     // the number the token begins with
        {"1.2.3", Ok, 1.2f},
        {"3e", Ok, 3.0f},         // an exponent without digits is not part of the number
        {"abc", Ok, 0.0f},        // no number: 0
        {"-", Ok, 0.0f},
        {"inf", Ok, 0.0f},
        {"nan", Ok, 0.0f},
        {"1e-50", Ok, 0.0f},
        {"1e-400", Ok, 0.0f},
        {"0.1234567890123456789012345", Ok, 0.12345679f}, // more digits than a mantissa holds
        {"3.4028235e38", Ok, 3.40282347e38f},  // rounds down to the largest float
        {"3.4028236e38", Over, 0},             // beyond halfway to the next power of two
        {"1e39", Over, 0},
        {"-1e400", Over, 0},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        float value = -99.0f;
        EXPECT_EQ(orbicam::readLeadingFloat(units(text), text.size(), value), c.status) << c.text;
        if (c.status == Ok)
            EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(TextShapeValues, FloatsRoundLikeTheDoubleTheyParseTo)
{
    // The value is read as a double and then narrowed, so a text whose double lies just below a
    // float halfway point still rounds down even though its exact value lies above it.
    // 1 + 2^-24 + 2^-60: the exact value rounds up to 1 + 2^-23 as a float, but as a double it is
    // 1 + 2^-24, a tie that rounds to even, 1.
    const QString text = QStringLiteral("1.000000059604644776258");
    float value = 0;
    ASSERT_EQ(orbicam::readLeadingFloat(units(text), text.size(), value), Ok);
    EXPECT_EQ(value, 1.0f);
}

TEST(TextShapeValues, PlainDecimalsMatchTheCorrectlyRoundedDouble)
{
    // Sign, digits and fraction of every length up to and past 19 digits, and mantissas on both
    // sides of 2^53, against the C library's correctly rounded reading narrowed to a float.
    QStringList texts = {QStringLiteral("-0.0"), QStringLiteral("00.050"), QStringLiteral("+12"),
                         QStringLiteral("9007199254740993"), QStringLiteral("0.9007199254740993"),
                         QStringLiteral("1234567890.123456789"), QStringLiteral("12345678901234567890"),
                         QStringLiteral("-0.0000000000000000001"), QStringLiteral("5.")};
    std::uint64_t seed = 12345;
    for (int i = 0; i < 2000; ++i) {
        seed = seed * 6364136223846793005u + 1442695040888963407u;
        const int integerDigits = int(seed >> 60) % 8 + 1, fractionDigits = int(seed >> 56) % 16;
        QString text = (seed >> 55) & 1 ? QStringLiteral("-") : QString();
        for (int d = 0; d < integerDigits + fractionDigits; ++d) {
            if (d == integerDigits)
                text += QLatin1Char('.');
            text += QChar(u'0' + int((seed >> (2 * d + 3)) % 10));
        }
        texts << text;
    }
    for (const QString& text : texts) {
        float value = -99.0f;
        ASSERT_EQ(orbicam::readLeadingFloat(units(text), text.size(), value), Ok) << text.toStdString();
        const float expected = static_cast<float>(std::strtod(text.toLatin1().constData(), nullptr));
        EXPECT_EQ(value, expected) << text.toStdString();
        EXPECT_EQ(std::signbit(value), std::signbit(expected)) << text.toStdString();
    }
}
