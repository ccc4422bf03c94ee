#pragma once

#include <QPlainTextEdit>
#include <QString>

namespace platform {

// A multi-line text box whose text, read and set whole, keeps its line breaks as single CR
// characters whatever the text put into it used.
class RichEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit RichEdit(QWidget* parent = nullptr);
    // The whole text, lines separated by CR.
    QString text() const;
    // CR LF, LF and CR all become line breaks.
    void setText(const QString& text);
    // Line holding the caret (or the selection's start), counted from 1.
    int caretLine() const;
    // Number of lines; an empty box has one.
    int lineCount() const;

signals:
    // The caret or the selection moved.
    void selChange();
};

} // namespace platform
