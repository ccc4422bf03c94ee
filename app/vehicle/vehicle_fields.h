#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "app/vehicle/code_tables.h"

// The catalogue of the vehicle definition's fields: names, kinds, code tables, defaults, labels and
// yellow marks, and the fixed field order that the definition file follows.
namespace editor {

enum class FieldKind { Text, Option, List };

constexpr int kNoIndex = -1;   // a field that is not an array
constexpr int kArraySize = 4;  // sprite sets, vehicle parts and cargo slots

struct FieldDef {
    QString name;          // as spelled in the window, e.g. "txtSpriteField0"
    bool isArray = false;  // addressed with an index 0..3
    FieldKind kind = FieldKind::Text;
    const CodeTable* table = nullptr; // option fields
    int defaultPosition = 0;          // option fields: the default item's position
    QString defaultText;              // text fields
    QString label;                    // the text beside the field; empty for the compatibility list and box
    bool yellow = false;              // drawn on yellow to draw the user's attention
    int language = -1;                // description fields: the game's language number
};

// One entry of the field order: a field, and its element for arrays.
struct FieldRef {
    const FieldDef* def;
    int index; // kNoIndex for single fields
};

// All fields, in no particular order.
const QList<FieldDef>& AllFields();
// Looks a field up by name without regard to letter case; nullptr when there is none.
const FieldDef* FindField(const QString& name);
// The 121 entries (120 saved values and txtCompatible) in the window's field order.
const QList<FieldRef>& FieldOrder();

// The eight description fields in the window's order, US first; each has its language number.
const QStringList& DescriptionFields();

// The sprite set's eight text fields: "txtSpriteField0" to "txtSpriteField7".
constexpr int kSpriteFieldCount = 8;
QString SpriteFieldName(int i);

} // namespace editor
