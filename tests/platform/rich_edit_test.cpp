/*
 * Checks that RichEdit stores each line break as one carriage return and reports lines by text
 * block. It also checks that GetCaretLine and GetLineCount count from 1 and return the caret line
 * from the selection start, and that selChange fires for typing and for setText.
 */
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <gtest/gtest.h>

#include "platform/gui/controls/rich_edit.h"
#include "platform/gui/shell.h"

namespace {

using platform::RichEdit;

// Each of \r\n, \n and \r becomes one \r, so the count is the breaks plus one: "a\r\r\nb\n\rc" has
// four breaks and five lines, and an empty text still has one line.
TEST(RichEdit, KeepsLineBreaksAsSingleCarriageReturns)
{
    struct Case {
        const char* in;
        const char* out;
        int lines;
    } const cases[] = {
        {"", "", 1},
        {"a\r\nb\r\nc", "a\rb\rc", 3},
        {"a\nb", "a\rb", 2},
        {"a\rb\r", "a\rb\r", 3},
        {"a\r\r\nb\n\rc", "a\r\rb\r\rc", 5},
        {"<x>\r\n", "<x>\r", 2},
        {"a\xA0" "b\tc", "a\xA0" "b\tc", 1}, // non-breaking space and tab kept
    };
    RichEdit edit;
    for (const Case& c : cases) {
        edit.setText(QString::fromLatin1(c.in));
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.out)) << c.in;
        EXPECT_EQ(platform::GetLineCount(&edit), c.lines) << c.in;
    }
}

TEST(RichEdit, ReportsTheCaretLineAndLineCount)
{
    RichEdit edit;
    EXPECT_EQ(platform::GetCaretLine(&edit), 1);
    EXPECT_EQ(platform::GetLineCount(&edit), 1);
    // With no wrapping, each 200-character line counts once even though it is wider than the box.
    EXPECT_EQ(edit.lineWrapMode(), QPlainTextEdit::NoWrap);

    QStringList lines;
    for (int i = 1; i <= 10; ++i)
        lines << QStringLiteral("line %1 ").arg(i) + QString(200, QLatin1Char('x')); // wider than the box
    edit.resize(200, 100);
    edit.setText(lines.join(QLatin1Char('\r')));
    QSignalSpy moves(&edit, &RichEdit::selChange);
    QTextCursor cursor = edit.textCursor();
    // Block 2 is the third block, so a 1-based caret line of 3 is expected.
    cursor.setPosition(edit.document()->findBlockByNumber(2).position() + 4);
    edit.setTextCursor(cursor);
    EXPECT_GE(moves.count(), 1);
    EXPECT_EQ(platform::GetCaretLine(&edit), 3);
    EXPECT_EQ(platform::GetLineCount(&edit), 10);

    // With a selection the line of its start counts, whichever way it was made.
    cursor.setPosition(edit.document()->findBlockByNumber(8).position());
    cursor.setPosition(edit.document()->findBlockByNumber(4).position() + 2, QTextCursor::KeepAnchor);
    edit.setTextCursor(cursor);
    EXPECT_EQ(platform::GetCaretLine(&edit), 5);
    cursor.setPosition(edit.document()->findBlockByNumber(5).position());
    cursor.setPosition(edit.document()->findBlockByNumber(9).position() + 1, QTextCursor::KeepAnchor);
    edit.setTextCursor(cursor);
    EXPECT_EQ(platform::GetCaretLine(&edit), 6);

    cursor.movePosition(QTextCursor::End);
    edit.setTextCursor(cursor);
    EXPECT_EQ(platform::GetCaretLine(&edit), 10);
    EXPECT_EQ(platform::GetCaretLine(nullptr), 0);
}

TEST(RichEdit, TypingMovesTheCaretAndNotifies)
{
    RichEdit edit;
    edit.show();
    QSignalSpy moves(&edit, &RichEdit::selChange);
    QTest::keyClicks(&edit, "ab");
    QTest::keyClick(&edit, Qt::Key_Return);
    QTest::keyClicks(&edit, "c");
    // The two letters, the Return and the "c" each move the caret, so at least four signals are
    // expected.
    EXPECT_GE(moves.count(), 4);
    EXPECT_EQ(edit.text(), "ab\rc");
    EXPECT_EQ(edit.caretLine(), 2);

    // Setting text is a move too: the caret goes back to the start.
    const int before = moves.count();
    edit.setText("x\ny");
    EXPECT_GT(moves.count(), before);
    EXPECT_EQ(edit.caretLine(), 1);
}

} // namespace
