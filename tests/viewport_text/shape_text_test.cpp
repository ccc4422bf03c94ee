#include <QStringList>
#include <gtest/gtest.h>

#include "text_shape_fixture.h"
#include "viewport/shape/shape_grammar.h"
#include "viewport/shape/shape_text.h"
#include "viewport/shape/shape_text_converter.h"
#include "viewport/shape/shape_text_tokens.h"

using namespace text_fixture;
using orbicam::TextShapeError;

namespace {

QByteArray floats(std::initializer_list<float> values)
{
    QByteArray bytes;
    for (float v : values)
        bytes += f32(v);
    return bytes;
}

QByteArray ints(std::initializer_list<std::uint32_t> values)
{
    QByteArray bytes;
    for (std::uint32_t v : values)
        bytes += u32(v);
    return bytes;
}

QString nested(const QString& open, int depth, const QString& close)
{
    return open.repeated(depth) + close.repeated(depth);
}

} // namespace

TEST(TextShapeTokens, WhiteSpaceAloneSeparatesTokens)
{
    const struct {
        QString text;
        QStringList tokens;
    } cases[] = {
        {QStringLiteral("point(1 2 3)"), {"point(1", "2", "3)"}},  // parentheses glued to a word belong to it
        {QStringLiteral(" a\tb\r\nc\x01" "d "), {"a", "b", "c", "d"}},
        {QStringLiteral("\"quoted name\""), {"\"quoted", "name\""}}, // quotes mean nothing
        {QString::fromUtf16(u"x\u8000y\uFFFFz"), {"x", "y", "z"}},             // units read as negative separate too
        {QString::fromUtf16(u"caf\u00e9 !"), {QString::fromUtf16(u"caf\u00e9"), "!"}},
        {QString(), {}},
    };
    for (const auto& c : cases) {
        const QByteArray data = utf16(c.text);
        orbicam::TextShapeConverter reader(data, orbicam::ShapeTokenNames::instance(),
                                           orbicam::ShapeGrammar::instance());
        QStringList tokens;
        orbicam::TextShapeConverter::Token t;
        while (reader.nextTextToken(t))
            tokens << QString(reinterpret_cast<const QChar*>(t.text), t.length);
        EXPECT_FALSE(reader.failed()) << c.text.toStdString();
        EXPECT_EQ(tokens, c.tokens) << c.text.toStdString();
    }
}

// The scanner reads the text in blocks of 64 units: tokens and runs of separators of every length
// from 1 to 130, at every offset, must come out as a plain split gives them.
TEST(TextShapeTokens, TokensOfAnyLengthAtAnyPlace)
{
    const char16_t separators[] = {u' ', u'\t', u'\r', u'\n', u'\x01', u'\x8000', u'\xFFFF'};
    QString text;
    QStringList expected;
    for (int length = 1; length <= 130; ++length) {
        for (int k = 0; k < 1 + length % 5; ++k)
            text += QChar(separators[(length + k) % 7]);
        QString token;
        for (int k = 0; k < length; ++k)
            token += QChar(u'!' + (length * 7 + k) % 200);  // codes 33 to 232
        text += token;
        expected << token;
    }
    text += QString(300, QLatin1Char('\t')) + QStringLiteral("last") + QString(200, QLatin1Char(' '));  // whole blocks of separators
    expected << QStringLiteral("last");
    const QByteArray data = utf16(text);
    orbicam::TextShapeConverter reader(data, orbicam::ShapeTokenNames::instance(), orbicam::ShapeGrammar::instance());
    QStringList tokens;
    orbicam::TextShapeConverter::Token t;
    while (reader.nextTextToken(t))
        tokens << QString(reinterpret_cast<const QChar*>(t.text), t.length);
    EXPECT_FALSE(reader.failed());
    EXPECT_EQ(tokens, expected);
}

// A code above 255 stops the scan at the token that holds it, wherever it lies in a block.
TEST(TextShapeTokens, WideCodeFailsItsTokenWhereverItLies)
{
    for (const int at : {0, 1, 62, 63, 64, 65, 127, 128, 200}) {
        for (const int tokenLength : {1, 70}) {
            QString text = QString(at, QLatin1Char('a'));
            for (int k = 8; k < text.size(); k += 9)
                text[k] = QLatin1Char(' ');
            if (at > 0)
                text[at - 1] = QLatin1Char(' ');
            const int start = text.size();
            const qsizetype before = text.split(QLatin1Char(' '), Qt::SkipEmptyParts).size();
            text += QString(tokenLength, QLatin1Char('b'));
            text[start + tokenLength / 2] = QChar(0x0394);
            text += QStringLiteral(" c");
            const QByteArray data = utf16(text);
            orbicam::TextShapeConverter reader(data, orbicam::ShapeTokenNames::instance(),
                                               orbicam::ShapeGrammar::instance());
            orbicam::TextShapeConverter::Token t;
            int read = 0;
            while (reader.nextTextToken(t))
                ++read;
            ASSERT_TRUE(reader.failed()) << at << " " << tokenLength;
            EXPECT_EQ(read, before) << at << " " << tokenLength;
            EXPECT_EQ(reader.error().offset, 2 * start) << at << " " << tokenLength;
            EXPECT_TRUE(reader.error().description.contains(QLatin1String("U+0394"))) << at;
        }
    }
}

TEST(TextShapeSignature, FirstTokenMustBeTheSignatureExactly)
{
    const QString rest = QStringLiteral("\r\nshape ( )");
    const struct {
        QString text;
        bool accepted;
    } cases[] = {
        {QStringLiteral("@@@@@@@@@JINX0s1t______") + rest, true},
        {QStringLiteral("  \r\n@@@@@@@@@JINX0s1t______") + rest, true},
        {QStringLiteral("@@@@@@@@@@JINX0s1t______") + rest, false},  // ten "@"
        {QStringLiteral("@@@@@@@@JINX0s1t______") + rest, false},
        {QStringLiteral("@@@@@@@@@jinx0s1t______") + rest, false},
        {QStringLiteral("@@@@@@@@@JINX0s1t_______") + rest, false},
        {QStringLiteral("@@@@@@@@@JINX0s1t______shape"), false},
        {QStringLiteral("@@@@@@@@@JINX0s1b______") + rest, false},
        {QString(), false},
    };
    for (const auto& c : cases) {
        const QByteArray data = utf16(c.text);
        EXPECT_EQ(orbicam::hasTextShapeSignature(data), c.accepted) << c.text.toStdString();
        QByteArray binary;
        TextShapeError error;
        if (!c.accepted) {
            EXPECT_FALSE(orbicam::convertTextShape(data, binary, error)) << c.text.toStdString();
            EXPECT_EQ(error.number, orbicam::kTextInvalidArgument) << c.text.toStdString();
        }
    }
    // A binary shape's data begins "JINX0s1b"; read as UTF-16 it is no signature either.
    EXPECT_FALSE(orbicam::hasTextShapeSignature(QByteArray("JINX0s1b______\r\n\x47\0\0\0", 20)));
    EXPECT_FALSE(orbicam::hasTextShapeSignature(QByteArray("@", 1)));
}

TEST(TextShapeConversion, TokensBecomeTheirBinaryForm)
{
    const struct {
        const char* text;
        QByteArray binary;
    } cases[] = {
        {"matrix MAIN ( 1 0 0 0 1 0 0 0 1 0 0 0 )",
         token(65, floats({1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}), "MAIN")},
        {"texture ( 0 0 -3 ff000000 )", token(15, ints({0, 0}) + f32(-3) + QByteArray("\0\0\0\xFF", 4))},
        {"shape_header ( 00000000 )", token(70, ints({0}))},  // fewer values than the grammar allows
        {"image ( \"Rails.ace\" )", token(13, string16("\"Rails.ace\""))},
        {"vertex_idxs ( 3 0 1 -2 )", token(63, ints({3, 0, 1, 0xFFFFFFFE}))},
        {"points ( 2 point ( 1 2 3 ) point ( -4 5.5 6e1 ) )",
         token(7, ints({2}) + token(2, floats({1, 2, 3})) + token(2, floats({-4, 5.5f, 60})))},
        // Alternatives: each element is converted under its own name.
        {"uv_ops ( 2 uv_op_copy ( 1 0 ) uv_op_reflectmapfull ( 3 ) )",
         token(81, ints({2}) + token(84, ints({1, 0})) + token(93, ints({3})))},
        {"tcb_rot ( 2 slerp_rot ( 4 0 0 0 1 ) tcb_key ( 1 0 0 0 1 0 0 0 0 0 ) )",
         token(24, ints({2}) + token(23, ints({4}) + floats({0, 0, 0, 1}))
                       + token(20, ints({1}) + floats({0, 0, 0, 1, 0, 0, 0, 0, 0})))},
        // Optional stretches: both lengths convert.
        {"vtx_state ( 00000000 0 -5 0 00000002 )", token(46, ints({0, 0, 0xFFFFFFFB, 0, 2}))},
        {"vtx_state ( 00000000 0 -5 0 00000002 7 )", token(46, ints({0, 0, 0xFFFFFFFB, 0, 2, 7}))},
        {"vol_sphere ( vector ( 1 2 3 ) 4 )", token(69, token(3, floats({1, 2, 3})) + f32(4))},
        // Names are looked up in lower case; labels keep their case.
        {"Matrix Main_Gear ( 1 0 0 0 1 0 0 0 1 0 0 0 )",
         token(65, floats({1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}), "Main_Gear")},
        // An unknown name with empty parentheses is token 0, also nested.
        {"mystery ( )", token(0, QByteArray())},
        {"point(1 ( )", token(0, QByteArray())},
        {"sort_vectors ( 1 odd ( ) )", token(76, ints({1}) + token(0, QByteArray()))},
        // A count is a value like any other: nothing is made from it.
        {"points ( 2000000000 )", token(7, ints({2000000000}))},
        // The token after a label is taken for its "(", whatever it is.
        {"point 1 2 3 )", token(2, f32(3), "1")},
        // Nothing after the top token's ")" is read: a stray ")", a comment.
        {"shape_header ( 0 ) )", token(70, ints({0}))},
        {"shape_header ( 0 ) comment ( written by hand )", token(70, ints({0}))},
        // A stray "(" is read as a value; the top token ends at the ")" that balances it.
        {"points ( 1 point ( 1 ( 2 ) ) )", token(7, ints({1}) + token(2, floats({1, 0, 2})))},
    };
    for (const auto& c : cases) {
        TextShapeError error;
        EXPECT_EQ(convertedTokens(QString::fromLatin1(c.text), &error), c.binary)
            << c.text << ": " << error.description.toStdString();
    }
    // Not even a character that would stop the conversion.
    EXPECT_EQ(convertedTokens(QString::fromUtf16(u"shape_header ( 0 ) \u0394")), token(70, ints({0})));
}

TEST(TextShapeConversion, MatrixTokenHasTheLengthOfItsLabelAndFloats)
{
    const QByteArray bytes = convertedTokens(QStringLiteral("matrix MAIN ( 1 0 0 0 1 0 0 0 1 0 0 0 )"));
    ASSERT_EQ(bytes.size(), 8 + 57);
    EXPECT_EQ(bytes.mid(0, 9), u32(65) + u32(57) + char(4));
    EXPECT_EQ(bytes.mid(9, 8), QByteArray("M\0A\0I\0N\0", 8));
}

TEST(TextShapeConversion, KeepsTheDataHeaderAndEndsAtTheLastToken)
{
    const QByteArray data = textData(QStringLiteral("shape_header ( 00000000 00000000 )\r\n\r\n"));
    QByteArray binary;
    TextShapeError error;
    ASSERT_TRUE(orbicam::convertTextShape(data, binary, error)) << error.description.toStdString();
    EXPECT_EQ(error.number, 0);
    EXPECT_EQ(binary.left(16), data.left(16));
    EXPECT_EQ(binary.mid(16), token(70, ints({0, 0})));

    // An odd last byte is no part of the text, and unaligned data reads the same.
    QByteArray padded = QByteArray(1, 'x') + data + QByteArray(1, '\0');
    const QByteArray unaligned = QByteArray::fromRawData(padded.constData() + 1, data.size() + 1);
    QByteArray fromUnaligned;
    ASSERT_TRUE(orbicam::convertTextShape(unaligned, fromUnaligned, error)) << error.description.toStdString();
    EXPECT_EQ(fromUnaligned, binary);
}

TEST(TextShapeConversion, DamagedTextEndsWithANumberedError)
{
    const QString longLabel = QString(256, QLatin1Char('L'));
    const QString longString = QString(65536, QLatin1Char('s'));
    const struct {
        QString text;
        int number;
        const char* detail;
    } cases[] = {
        {QString(), orbicam::kTextInputPastEnd, "no shape after its signature"},
        {QStringLiteral("points ( 2 point ( 1 2 3 )"), orbicam::kTextInputPastEnd, "ends inside \"points\""},
        {QStringLiteral("point ( 1 2 3"), orbicam::kTextInputPastEnd, "ends inside \"point\""},
        {QStringLiteral("point"), orbicam::kTextInputPastEnd, "ends inside \"point\""},
        {QString::fromUtf16(u"point ( 1 2 \u0394 )"), orbicam::kTextInvalidArgument, "U+0394"},
        {QString::fromUtf16(u"image ( tex\u20ac.ace )"), orbicam::kTextInvalidArgument, "U+20AC"},
        {QStringLiteral("vertex_idxs ( 1 x )"), orbicam::kTextTypeMismatch,
         "\"x\" in \"vertex_idxs\" is not a whole number"},
        {QStringLiteral("vtx_state ( 0000zz00 0 0 0 0 )"), orbicam::kTextTypeMismatch, "not a hexadecimal value"},
        {QStringLiteral("vertex_idxs ( 1 4294967296 )"), orbicam::kTextOverflow,
         "\"4294967296\" in \"vertex_idxs\" is out of range"},
        {QStringLiteral("point ( 1e39 0 0 )"), orbicam::kTextOverflow, "out of range"},
        {QStringLiteral("shape_header ( 123456789 )"), orbicam::kTextOverflow, "out of range"},
        {QStringLiteral("matrix %1 ( )").arg(longLabel), orbicam::kTextOverflow, "longer than 255 characters"},
        {QStringLiteral("image ( %1 )").arg(longString), orbicam::kTextOverflow, "longer than 65535 characters"},
        {QStringLiteral("point ( 1 2 3 4 )"), orbicam::kTextSubscriptOutOfRange, "\"point\" holds more values"},
        {QStringLiteral("comment ( a note )"), orbicam::kTextSubscriptOutOfRange, "\"comment\" may hold no values"},
        {QStringLiteral("mystery ( 1 )"), orbicam::kTextSubscriptOutOfRange, "\"mystery\" may hold no values"},
        {nested(QStringLiteral("points ( 1 "), 100, QStringLiteral(") ")), orbicam::kTextOutOfStackSpace,
         "nested more than 64 deep"},
        {nested(QStringLiteral("points ( 1 "), 200000, QString()), orbicam::kTextOutOfStackSpace, "nested"},
    };
    for (const auto& c : cases) {
        TextShapeError error;
        const QByteArray binary = convertedTokens(c.text, &error);
        EXPECT_EQ(error.number, c.number) << c.text.left(60).toStdString();
        EXPECT_TRUE(error.description.contains(QLatin1String(c.detail)))
            << c.text.left(60).toStdString() << ": " << error.description.toStdString();
        if (c.number != 0)
            EXPECT_TRUE(binary.isEmpty());
    }
}

TEST(TextShapeConversion, ErrorsNameTheLine)
{
    TextShapeError error;
    // The data begins on the signature's line; a blank line follows it.
    convertedTokens(QStringLiteral("points ( 1\r\n\tpoint ( 1 2 3 )\r\n\tpoint ( 4 x 6 7 )\r\n)"), &error);
    EXPECT_EQ(error.number, orbicam::kTextSubscriptOutOfRange);
    EXPECT_EQ(error.description,
              QStringLiteral("Subscript out of range: \"point\" holds more values than its grammar allows (line 5)"));
}
