#pragma once

#include <QList>
#include <QString>

class QWidget;

// The help balloon every field of the vehicle definition shows when it gets the focus.
namespace editor {

struct FieldTip {
    QString field; // the field's name; an array's four elements share one row
    QString title;
    QString text;
};

// The rows for text fields and for option fields, in table order (35 and 31 rows).
const QList<FieldTip>& TextFieldTips();
const QList<FieldTip>& OptionFieldTips();

// The row of a field by its exact name (letter case included); nullptr when there is none.
const FieldTip* FindTextFieldTip(const QString& field);
const FieldTip* FindOptionFieldTip(const QString& field);

// A control's field name: its object name without the element index ("txtSpriteField0(2)" gives
// "txtSpriteField0").
QString FieldNameOf(const QWidget* control);

// Shows the balloon of the focused control when tips are switched on: on a text field itself,
// on an option list's edit part. Controls without a row show nothing.
void ShowControlTip(QWidget* control);

} // namespace editor
