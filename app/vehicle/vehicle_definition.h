#pragma once

#include <QHash>
#include <QObject>
#include <QStringList>
#include <array>

#include "app/vehicle/vehicle_fields.h"

// The vehicle being edited, free of widgets: the window's controls bind to it, and the definition
// file, the object XML writer and the importer read and set it by field name.
namespace editor {

class VehicleDefinition : public QObject {
    Q_OBJECT
public:
    // How the list of compatible vehicles changed: one item appended or removed, or the whole list
    // replaced.
    enum class ListEdit { Appended, Removed, Replaced };

    explicit VehicleDefinition(QObject* parent = nullptr);

    // Whether name (any letter case) with this index addresses a field: arrays need 0..3, single
    // fields kNoIndex.
    static bool isField(const QString& name, int index = kNoIndex);

    // Text fields: the text. Other kinds and unknown fields give an empty string.
    QString text(const QString& name, int index = kNoIndex) const;
    // Option fields: the code of the selected item (-1 for an unknown field).
    int code(const QString& name, int index = kNoIndex) const;
    // Option fields: the position of the selected item in its code table (-1 for an unknown field).
    int position(const QString& name, int index = kNoIndex) const;
    // The compatible vehicles, in list order.
    QStringList compatible() const { return compatible_; }
    // The sprite folder: a full folder path ending with the separator, or empty.
    QString spriteFolder() const { return text(QStringLiteral("txtSpriteFolder")); }

    // Sets a text field; false for an unknown field or index. fieldChanged follows only when the
    // text really changes, as a text box raises its change event.
    bool setText(const QString& name, int index, const QString& value);
    bool setText(const QString& name, const QString& value) { return setText(name, kNoIndex, value); }
    // Selects the first item with this code; false, and nothing changes, when the table lacks it.
    // Every selection raises fieldChanged, also of the item already selected.
    bool setCode(const QString& name, int index, int code);
    bool setCode(const QString& name, int code) { return setCode(name, kNoIndex, code); }
    // Selects the item at this position of the field's table; false when out of range.
    bool setPosition(const QString& name, int index, int position);
    void setSpriteFolder(const QString& folder) { setText(QStringLiteral("txtSpriteFolder"), folder); }
    // Sets the sprite folder without raising fieldChanged, so its box keeps the text it shows: the
    // importer keeps a folder too long to show shortened this way.
    void setSpriteFolderUnshown(const QString& folder);

    void setCompatible(const QStringList& names);
    void addCompatible(const QString& name);
    void removeCompatibleAt(int row);

    // The new vehicle: every option field at its default item (each selection raising its
    // reaction), the compatible list emptied, every text field at its default, in the fixed order
    // the window relies on for its reactions.
    void reset();

signals:
    // A field changed (see the setters for when); name is spelled as the field is named.
    void fieldChanged(const QString& name, int index);
    // The list of compatible vehicles changed at `row` (appended or removed; -1 when replaced).
    // Raised just before its fieldChanged, so that a view can follow one item at a time instead of
    // reading the whole list again for every item an import adds.
    void compatibleChanged(editor::VehicleDefinition::ListEdit edit, int row);

private:
    struct Slot {
        std::array<QString, kArraySize> text;
        std::array<int, kArraySize> position{};
    };
    const FieldDef* resolve(const QString& name, int index) const;
    static int element(int index) { return index == kNoIndex ? 0 : index; }
    void compatibleEdited(ListEdit edit, int row);

    QHash<const FieldDef*, Slot> values_;
    QStringList compatible_;
};

} // namespace editor
