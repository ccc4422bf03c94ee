#include "app/vehicle/vehicle_definition.h"

namespace editor {

VehicleDefinition::VehicleDefinition(QObject* parent) : QObject(parent)
{
    for (const FieldDef& f : AllFields()) {
        Slot slot;
        slot.text.fill(f.defaultText);
        slot.position.fill(f.defaultPosition);
        values_.insert(&f, slot);
    }
}

bool VehicleDefinition::isField(const QString& name, int index)
{
    const FieldDef* def = FindField(name);
    if (!def)
        return false;
    return def->isArray ? (index >= 0 && index < kArraySize) : index == kNoIndex;
}

const FieldDef* VehicleDefinition::resolve(const QString& name, int index) const
{
    return isField(name, index) ? FindField(name) : nullptr;
}

QString VehicleDefinition::text(const QString& name, int index) const
{
    const FieldDef* def = resolve(name, index);
    if (!def || def->kind != FieldKind::Text)
        return QString();
    return values_[def].text[element(index)];
}

int VehicleDefinition::position(const QString& name, int index) const
{
    const FieldDef* def = resolve(name, index);
    if (!def || def->kind != FieldKind::Option)
        return -1;
    return values_[def].position[element(index)];
}

int VehicleDefinition::code(const QString& name, int index) const
{
    const FieldDef* def = resolve(name, index);
    if (!def || def->kind != FieldKind::Option)
        return -1;
    return def->table->items[values_[def].position[element(index)]].code;
}

bool VehicleDefinition::setText(const QString& name, int index, const QString& value)
{
    const FieldDef* def = resolve(name, index);
    if (!def || def->kind != FieldKind::Text)
        return false;
    QString& current = values_[def].text[element(index)];
    if (current != value) {
        current = value;
        emit fieldChanged(def->name, index);
    }
    return true;
}

void VehicleDefinition::setSpriteFolderUnshown(const QString& folder)
{
    values_[resolve(QStringLiteral("txtSpriteFolder"), kNoIndex)].text[0] = folder;
}

bool VehicleDefinition::setPosition(const QString& name, int index, int position)
{
    const FieldDef* def = resolve(name, index);
    if (!def || def->kind != FieldKind::Option || position < 0 || position >= def->table->items.size())
        return false;
    values_[def].position[element(index)] = position;
    emit fieldChanged(def->name, index);
    return true;
}

bool VehicleDefinition::setCode(const QString& name, int index, int code)
{
    const FieldDef* def = resolve(name, index);
    if (!def || def->kind != FieldKind::Option)
        return false;
    return setPosition(name, index, def->table->positionOf(code));
}

void VehicleDefinition::compatibleEdited(ListEdit edit, int row)
{
    emit compatibleChanged(edit, row);
    emit fieldChanged(QStringLiteral("lstCompatible"), kNoIndex);
}

void VehicleDefinition::setCompatible(const QStringList& names)
{
    compatible_ = names;
    compatibleEdited(ListEdit::Replaced, -1);
}

void VehicleDefinition::addCompatible(const QString& name)
{
    compatible_.append(name);
    compatibleEdited(ListEdit::Appended, int(compatible_.size()) - 1);
}

void VehicleDefinition::removeCompatibleAt(int row)
{
    if (row < 0 || row >= compatible_.size())
        return;
    compatible_.removeAt(row);
    compatibleEdited(ListEdit::Removed, row);
}

void VehicleDefinition::reset()
{
    auto defaultOption = [this](const char* name, int index = kNoIndex) {
        const QString n = QString::fromLatin1(name);
        setPosition(n, index, FindField(n)->defaultPosition);
    };
    auto defaultText = [this](const char* name, int index = kNoIndex) {
        const QString n = QString::fromLatin1(name);
        setText(n, index, FindField(n)->defaultText);
    };

    for (const char* n : {"cbxClass", "cbxSubClass", "cbxRunningCostIndex", "cbxBit_0", "cbxBit_1", "cbxBit_3",
                          "cbxBit_5", "cbxBit_D", "cbxRackRail", "cbxAnyTrack", "cbxCanCouple", "cbxDualHead",
                          "cbxRefittable", "cbxAnnounce", "cbxTrackMod3rdRail", "cbxTrackModCatenary",
                          "cbxTrackModRackRail", "cbxTrackType", "cbxBogeySprites", "cbxNrOfSprites"})
        defaultOption(n);
    for (int k = 0; k < kArraySize; ++k) {
        defaultOption("cbxSpriteFlag1", k);
        defaultOption("cbxSpriteFlagReversed", k);
    }
    defaultOption("cbxNrOfDisplayedSprites");
    for (int k = 0; k < kArraySize; ++k)
        defaultOption("cbxVehPosField4", k);
    for (const char* n : {"cbxVisFxType", "cbxVisualEffect", "cbxColorType", "cbxStartSoundEffect",
                          "cbxRunningSoundEffect", "cbxNrOfCargoSlots"})
        defaultOption(n);
    for (int k = 0; k < kArraySize; ++k)
        defaultOption("cbxCargoType", k);

    setCompatible({});

    for (int k = 3; k >= 0; --k)
        defaultText("txtCargoAmount", k);
    defaultText("txtVisFxHeight");
    setSpriteFolder(QString());
    for (int set : {3, 2, 1})
        for (int i = 0; i < kSpriteFieldCount; ++i)
            setText(SpriteFieldName(i), set, FindField(SpriteFieldName(i))->defaultText);
    for (int i = kSpriteFieldCount - 1; i >= 0; --i)
        setText(SpriteFieldName(i), 0, FindField(SpriteFieldName(i))->defaultText);
    const char* partFields[] = {"txtVehPosField0", "txtVehPosField1", "txtVehPosField2", "txtVehPosField3",
                                "txtVehPosField5"};
    for (int part : {3, 2, 1})
        for (const char* n : partFields)
            defaultText(n, part);
    for (int i = 4; i >= 0; --i)
        defaultText(partFields[i], 0);
    const QStringList& descriptions = DescriptionFields();
    for (auto d = descriptions.rbegin(); d != descriptions.rend(); ++d)
        setText(*d, FindField(*d)->defaultText);
    for (const char* n : {"txtInternalName", "txtObsolete", "txtDesigned", "txtWeight", "txtRackSpeed",
                          "txtSpeed", "txtPower", "txtReliability", "txtRunningCostFactor", "txtCostFactor"})
        defaultText(n);

    defaultText("txtCompatible");
}

} // namespace editor
