#include <gtest/gtest.h>

#include "platform/codepage.h"

namespace {

struct CodepageCase {
    const char* bytes;
    char16_t unicode;
};

// The range where Windows-1252 differs from Latin-1, its gaps, and the ends of the table.
const CodepageCase kCases[] = {
    {"\x41", u'A'},     {"\x80", u'\u20AC'}, {"\x8A", u'\u0160'}, {"\x93", u'\u201C'},
    {"\x9F", u'\u0178'}, {"\x81", u'\u0081'}, {"\x9D", u'\u009D'}, {"\xA0", u'\u00A0'},
    {"\xE9", u'\u00E9'}, {"\xFF", u'\u00FF'},
};

TEST(Codepage, DecodesAndEncodesEveryByteBothWays)
{
    for (const auto& c : kCases) {
        const QString text = platform::fromAnsi(QByteArray(c.bytes));
        ASSERT_EQ(text.size(), 1);
        EXPECT_EQ(text.at(0).unicode(), c.unicode) << int(static_cast<unsigned char>(c.bytes[0]));
        EXPECT_EQ(platform::toAnsi(text), QByteArray(c.bytes));
    }
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    EXPECT_EQ(platform::toAnsi(platform::fromAnsi(all)), all);
}

TEST(Codepage, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    EXPECT_EQ(platform::toAnsi(QString::fromUtf8("a\xE2\x82\xAC\xE4\xB8\xAD")), QByteArray("a\x80?"));
}

} // namespace
