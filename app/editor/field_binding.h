#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>

#include "app/vehicle/vehicle_definition.h"
#include "app/vehicle/vehicle_fields.h"

class QComboBox;
class QLineEdit;
class QListWidget;

namespace editor {

// Keeps the window's controls and the fields of the vehicle definition equal, both ways. A change
// made in a control goes into the definition, and a change made in the definition (by the reset,
// the file reader or the importer) shows in its control; either way the definition raises
// fieldChanged once, which is where every field reaction hangs.
class FieldBinder : public QObject {
    Q_OBJECT
public:
    explicit FieldBinder(VehicleDefinition& definition, QObject* parent = nullptr);

    // A text box for a text field.
    void bindText(QLineEdit* box, const QString& name, int index = kNoIndex);
    // An option list for an option field: the list is filled from the field's code table, in the
    // table's order, each item carrying its code, and shows the field's selected item.
    void bindOption(QComboBox* list, const QString& name, int index = kNoIndex);
    // The list box of the list field.
    void bindList(QListWidget* list, const QString& name);
    // A box that only displays a text field, in the form `show` gives it (the sprite folder is
    // shown shortened to the box).
    void bindDisplay(QLineEdit* box, const QString& name, std::function<void(QLineEdit*, const QString&)> show);

private:
    struct Binding {
        enum Kind { Text, Option, List, Display } kind;
        QObject* control;
        int index;
        std::function<void(QLineEdit*, const QString&)> show;
    };
    static QString key(const QString& name, int index);
    void add(const QString& name, int index, Binding binding);
    void showField(const Binding& binding, const QString& name);
    void onFieldChanged(const QString& name, int index);
    void onCompatibleChanged(VehicleDefinition::ListEdit edit, int row);
    void showList(QListWidget* list);
    void onOptionIndexChanged(QComboBox* list, const QString& name, int index, int position);
    void onOptionActivated(QComboBox* list, const QString& name, int index, int position);
    void onListEdited(QListWidget* list);

    VehicleDefinition& definition_;
    QHash<QString, Binding> bindings_;
    // The position a list's own change last moved to; the user's choice that follows it at once
    // (activated) then needs no second selection. Cleared after the event that set it.
    QHash<QComboBox*, int> justChanged_;
    bool fillingList_ = false;
};

} // namespace editor
