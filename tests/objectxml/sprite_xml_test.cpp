/*
 * Tests the helpers behind sprite output, object names and XML escaping: offset rounding, sprite
 * element text, PNG path building, the eight-character name rule, and the different escaping of
 * element text and attributes.
 */
#include <gtest/gtest.h>

#include "app/objectxml/object_name.h"
#include "app/objectxml/sprite_xml.h"
#include "app/objectxml/xml_escape.h"

using namespace objectxml;

TEST(SpriteXml, OffsetsRoundHalfToEven)
{
    // Each row is {size, expected offset}: minus half the size, rounded half to even. 65 gives
    // 32.5, which rounds to 32, so -32; 67 gives 33.5, which rounds to 34, so -34; 1 gives 0.5,
    // which rounds to 0.
    const int cases[][2] = {{64, -32}, {65, -32}, {63, -32}, {67, -34}, {3, -2}, {1, 0}, {0, 0}, {32767, -16384}};
    for (const auto& c : cases)
        EXPECT_EQ(SpriteOffset(c[0]), c[1]) << c[0];
    // The offset for 1 must print as "0", not "-0".
    EXPECT_EQ(QString::number(SpriteOffset(1)), QStringLiteral("0"));
}

TEST(SpriteXml, ElementsOnlyWithAFolder)
{
    const editor::SpriteList sprites = {{"C:\\sprites\\", "5.png", 5, 64, 32}};
    // No folder or no sprites both give an empty string.
    EXPECT_EQ(GenerateSpriteXML(QString(), sprites), QString());
    EXPECT_EQ(GenerateSpriteXML(QStringLiteral("C:\\sprites\\"), {}), QString());
    EXPECT_EQ(GenerateSpriteXML(QStringLiteral("C:\\sprites\\"), sprites),
              QStringLiteral("\t<sprite id=\"5\" xofs=\"-32\" yofs=\"-16\">\r\n"
                             "\t\t<bit name=\"hasdata\">1</bit>\r\n"
                             "\t\t<bit name=\"chunked\">1</bit>\r\n"
                             "\t\t<bit name=\"copy\">0</bit>\r\n"
                             "\t\t<pngfile>C:\\\\sprites\\\\5.png</pngfile>\r\n"
                             "\t</sprite>\r\n"));
}

TEST(SpriteXml, PngPathDoublesBackslashesOfTheFolderOnly)
{
    // Only the folder's backslashes are doubled; the file part keeps its single backslash, and an
    // empty folder gives the file name alone.
    EXPECT_EQ(SpritePngPath({"/home/u/a\\b/", "x\\y.png", -1, 0, 0}), QStringLiteral("/home/u/a\\\\b/x\\y.png"));
    EXPECT_EQ(SpritePngPath({"/home/u/sprites/", "1.png", 1, 0, 0}), QStringLiteral("/home/u/sprites/1.png"));
    EXPECT_EQ(SpritePngPath({"", "1.png", 1, 0, 0}), QStringLiteral("1.png"));
}

TEST(ObjectName, EightCharacterRule)
{
    const struct {
        const char* in;
        const char* variable;
        const char* result;
    } cases[] = {
        {"abc", "abc     ", "ABC     "},
        {"locomotive1", "locomoti", "LOCOMOTI"},
        {"", "        ", "        "},
        {"Abcdefgh", "Abcdefgh", "ABCDEFGH"},
        {" a b ", " a b    ", " A B    "},
        {"straße", "straße  ", "STRAßE  "},
        {"élan", "élan    ", "ÉLAN    "},
    };
    for (const auto& c : cases) {
        QString name = QString::fromUtf8(c.in);
        // The argument is padded or cut to eight characters in place, and the uppercase form is
        // returned; "ß" stays as it is in uppercase.
        const QString result = FixObjectName(name);
        EXPECT_EQ(name, QString::fromUtf8(c.variable)) << c.in;
        EXPECT_EQ(result, QString::fromUtf8(c.result)) << c.in;
    }
}

TEST(XmlEscape, TextAndAttributes)
{
    // Element text keeps both quote characters; attributes escape the double quote only.
    EXPECT_EQ(EscapeText(QStringLiteral("a&b<c>d\"e'f")), QStringLiteral("a&amp;b&lt;c&gt;d\"e'f"));
    EXPECT_EQ(EscapeAttribute(QStringLiteral("a&b<c>d\"e'f")), QStringLiteral("a&amp;b&lt;c&gt;d&quot;e'f"));
    // Escaping is not idempotent: an existing entity gets its & escaped again.
    EXPECT_EQ(EscapeText(QStringLiteral("&amp;")), QStringLiteral("&amp;amp;"));
}
