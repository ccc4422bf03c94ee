#pragma once

#include <QList>
#include <QString>

// The object XML's names for the elements that carry one field each, one table per section. The
// writer writes from these tables and the importer reads through them, so a generated document
// imports back by construction.
namespace objectxml {

// An element that carries one field: `<variable name="power" size="2">` or `<unknown ...>` with the
// field's text or code as content, or `<bit name="...">` with its code.
struct FieldElement {
    QString element; // "variable", "unknown" or "bit"
    QString name;    // its name attribute
    int size = 0;    // its size attribute (variables and unknowns)
    QString field;   // the field it carries
};

// The object's own variables and unknowns that carry a field.
enum class TopValue {
    Class, DisplayedSprites, CostFactor, Reliability, RunningCostIndex, RunningCostFactor, ColourType,
    Power, Speed, RackSpeed, Weight, VisFxHeight, VisFxType, Designed, Obsolete,
};
const FieldElement& TopLevel(TopValue value);
const QList<FieldElement>& TopLevelElements();

// A vehicle part's structure, `field_24[i]`, in writing order.
const QList<FieldElement>& PartElements();

// A sprite set's structure, `sprites[i]`: the values in writing order (the flags bitmask goes
// before the last, spritenum) and the flags' bits that carry a field.
const QList<FieldElement>& SpriteSetElements();
const FieldElement& SpriteFlip();     // bit_1
const FieldElement& SpriteReversed(); // reversed

// The object's flags bitmask, in writing order.
const QList<FieldElement>& VehicleFlagElements();

// A description: its language attribute and field, in writing order (the catalogue's).
struct DescriptionElement {
    int language;
    QString field;
};
const QList<DescriptionElement>& DescriptionElements();

} // namespace objectxml
