#include "platform/gui/controls/rich_edit.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace platform {

RichEdit::RichEdit(QWidget* parent) : QPlainTextEdit(parent)
{
    // Lines are lines: with no wrapping a text block is exactly one line, which the caret line and
    // the line count rely on.
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Tab stops every half inch, where rich-edit boxes traditionally put them.
    constexpr qreal kTabStopPixels = 48;
    setTabStopDistance(kTabStopPixels);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &RichEdit::selChange);
    connect(this, &QPlainTextEdit::selectionChanged, this, &RichEdit::selChange);
}

QString RichEdit::text() const
{
    // The raw text, as toPlainText() would turn non-breaking spaces into plain ones.
    QString text = document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\r'));
    return text;
}

void RichEdit::setText(const QString& text)
{
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    setPlainText(plain);
    // The caret is back at the start of new text, which is a move even when it was there before.
    emit selChange();
}

int RichEdit::caretLine() const
{
    const int start = textCursor().selectionStart();
    return document()->findBlock(start).blockNumber() + 1;
}

int RichEdit::lineCount() const
{
    return document()->blockCount();
}

} // namespace platform
