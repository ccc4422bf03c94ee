#include "app/objectxml/object_xml_names.h"

#include "app/vehicle/vehicle_fields.h"

namespace objectxml {
namespace {

const QString kVariable = QStringLiteral("variable");
const QString kUnknown = QStringLiteral("unknown");
const QString kBit = QStringLiteral("bit");

FieldElement variable(const char* name, int size, const char* field)
{
    return {kVariable, QString::fromLatin1(name), size, QString::fromLatin1(field)};
}
FieldElement unknown(const char* name, int size, const char* field)
{
    return {kUnknown, QString::fromLatin1(name), size, QString::fromLatin1(field)};
}
FieldElement bit(const char* name, const char* field)
{
    return {kBit, QString::fromLatin1(name), 0, QString::fromLatin1(field)};
}

} // namespace

const QList<FieldElement>& TopLevelElements()
{
    // In the order of TopValue.
    static const QList<FieldElement> elements{
        variable("class", 1, "cbxClass"),
        unknown("field_4", 1, "cbxNrOfDisplayedSprites"),
        variable("costfact", 2, "txtCostFactor"),
        variable("reliability", 1, "txtReliability"),
        variable("runcostind", 1, "cbxRunningCostIndex"),
        variable("runcostfact", 2, "txtRunningCostFactor"),
        variable("colourtype", 1, "cbxColorType"),
        variable("power", 2, "txtPower"),
        variable("speed", 2, "txtSpeed"),
        variable("rackspeed", 2, "txtRackSpeed"),
        variable("weight", 2, "txtWeight"),
        variable("visfxheight", 1, "txtVisFxHeight"),
        variable("visfxtype", 1, "cbxVisFxType"),
        variable("designed", 2, "txtDesigned"),
        variable("obsolete", 2, "txtObsolete"),
    };
    return elements;
}

const FieldElement& TopLevel(TopValue value)
{
    return TopLevelElements()[static_cast<int>(value)];
}

const QList<FieldElement>& PartElements()
{
    static const QList<FieldElement> elements{
        variable("length", 1, "txtVehPosField0"),  unknown("field_1", 1, "txtVehPosField1"),
        unknown("field_2", 1, "txtVehPosField2"),  unknown("field_3", 1, "txtVehPosField3"),
        variable("spriteind", 1, "cbxVehPosField4"), unknown("field_5", 1, "txtVehPosField5"),
    };
    return elements;
}

const QList<FieldElement>& SpriteSetElements()
{
    static const QList<FieldElement> elements{
        variable("numdir", 1, "txtSpriteField0"),   unknown("field_1", 1, "txtSpriteField1"),
        unknown("field_2", 1, "txtSpriteField2"),   variable("vehtype", 1, "txtSpriteField3"),
        variable("numunits", 1, "txtSpriteField4"), unknown("field_5", 1, "txtSpriteField5"),
        variable("bogeypos", 1, "txtSpriteField6"), variable("spritenum", 1, "txtSpriteField7"),
    };
    return elements;
}

const FieldElement& SpriteFlip()
{
    static const FieldElement element = bit("bit_1", "cbxSpriteFlag1");
    return element;
}

const FieldElement& SpriteReversed()
{
    static const FieldElement element = bit("reversed", "cbxSpriteFlagReversed");
    return element;
}

const QList<FieldElement>& VehicleFlagElements()
{
    static const QList<FieldElement> elements{
        bit("bit_0", "cbxBit_0"),         bit("bit_1", "cbxBit_1"),         bit("bit_3", "cbxBit_3"),
        bit("bit_5", "cbxBit_5"),         bit("rackrail", "cbxRackRail"),   bit("anytrack", "cbxAnyTrack"),
        bit("cancouple", "cbxCanCouple"), bit("dualhead", "cbxDualHead"),   bit("bit_D", "cbxBit_D"),
        bit("refittable", "cbxRefittable"), bit("noannounce", "cbxAnnounce"),
    };
    return elements;
}

const QList<DescriptionElement>& DescriptionElements()
{
    static const QList<DescriptionElement> elements = [] {
        QList<DescriptionElement> e;
        for (const QString& field : editor::DescriptionFields())
            e.append({editor::FindField(field)->language, field});
        return e;
    }();
    return elements;
}

} // namespace objectxml
