#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <gtest/gtest.h>

#include "viewport/shape/shape_text_lanes.h"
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

// The readers of eight units at a time load the token's last eight units, reaching back into the
// text before it. Each token is read at the end of a text (with and without room before it) and must
// give what the full reader gives, or decline; the common forms must not be declined.
TEST(TextShapeValues, LaneReadersAgreeWithTheFullReaders)
{
    const struct {
        const char* text;
        bool common;  // of the form nearly every value of a shape has
    } cases[] = {
        {"0", true}, {"7", true}, {"-3", true}, {"-0", true}, {"12345678", true}, {"-12345678", true},
        {"00000000", true}, {"ff969696", true}, {"FFffFFff", true}, {"1.5", true}, {"-1.23867", true},
        {"0.495151", true}, {"19.0306", true}, {"+2.5", true}, {"-0.0", true}, {"1234567.", false},
        {"123456789", false}, {"-", false}, {"+", false}, {"1.", false}, {".5", false}, {"-.5", false},
        {"1.2.3", false}, {"1e5", false}, {"12a", false}, {"g", false}, {"0x10", false}, {"--1", false},
        {"1-", false}, {"a.b", false}, {"/", false}, {":", false}, {"@", false}, {"G", false},
        {"`", false}, {"0.00000001", false},
    };
    for (const auto& c : cases) {
        for (const int room : {0, 3, 8}) {
            const QString text = QString(room, QLatin1Char('9')) + QString::fromLatin1(c.text);
            const char16_t* begin = units(text);
            const char16_t* token = begin + room;
            const std::size_t n = std::strlen(c.text);
            const bool loads = room + int(n) >= 8;
            SCOPED_TRACE(std::string(c.text) + " after " + std::to_string(room));

            std::uint32_t hex = 0, fullHex = 0;
            const bool hexRead = orbicam::lanes::readHex(token, n, begin, hex);
            const bool hexOk = orbicam::readHexValue(token, n, fullHex) == Ok;
            EXPECT_TRUE(!hexRead || (hexOk && hex == fullHex));
            std::int32_t whole = 0, fullWhole = 0;
            const bool wholeRead = orbicam::lanes::readWhole(token, n, begin, whole);
            const bool wholeOk = orbicam::readWholeNumber(token, n, fullWhole) == Ok;
            EXPECT_TRUE(!wholeRead || (wholeOk && whole == fullWhole));
            float real = 0, fullReal = 0;
            const bool realRead = orbicam::lanes::readFloat(token, n, begin, real);
            const bool realOk = orbicam::readLeadingFloat(token, n, fullReal) == Ok;
            EXPECT_TRUE(!realRead || (realOk && std::memcmp(&real, &fullReal, sizeof real) == 0));
            if (c.common && loads) {
                const QString form = QString::fromLatin1(c.text);
                const bool isHex = !form.contains(QLatin1Char('.')) && !form.contains(QLatin1Char('-'))
                                   && !form.contains(QLatin1Char('+'));
                const bool isWhole = !form.contains(QLatin1Char('.')) && !form.contains(QLatin1Char('+'))
                                     && form.contains(QRegularExpression(QStringLiteral("^-?[0-9]+$")));
                EXPECT_TRUE(hexRead || !isHex);
                EXPECT_TRUE(wholeRead || !isWhole);
                EXPECT_TRUE(realRead || !form.contains(QRegularExpression(QStringLiteral("^[-+]?[0-9.]+$"))));
            }
        }
    }
}
