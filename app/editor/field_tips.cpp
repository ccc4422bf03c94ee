#include "app/editor/field_tips.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextEdit>

#include "app/vehicle/settings.h"
#include "platform/gui/balloon_tip.h"
#include "platform/gui/os_version.h"

namespace editor {
namespace {
const FieldTip* findIn(const QList<FieldTip>& rows, const QString& field)
{
    for (const FieldTip& row : rows) {
        if (row.field == field)
            return &row;
    }
    return nullptr;
}

bool isTextBox(const QWidget* control)
{
    return qobject_cast<const QLineEdit*>(control) || qobject_cast<const QTextEdit*>(control) ||
           qobject_cast<const QPlainTextEdit*>(control);
}
} // namespace

const QList<FieldTip>& TextFieldTips()
{
    static const QList<FieldTip> rows = {
    {QStringLiteral("txtInternalName"), QStringLiteral("Internal name (8 characters)"),
     QStringLiteral("Enter the internal name. This is used by Tarnwick to refer to the vehicle internally. "
                    "It is also the name of the .DAT file. (The content is automatically converted to "
                    "uppercase and truncated at, or expanded to 8 characters).")},
    {QStringLiteral("txtDescriptionUS"), QStringLiteral("US English description"),
     QStringLiteral("Enter the US English description. This is what the user sees.")},
    {QStringLiteral("txtDescriptionUK"), QStringLiteral("UK English description"),
     QStringLiteral("Enter the UK English description. This is what the user sees.")},
    {QStringLiteral("txtDescriptionFR"), QStringLiteral("French description"),
     QStringLiteral("Enter the French description. This is what the user sees.")},
    {QStringLiteral("txtDescriptionDE"), QStringLiteral("German description"),
     QStringLiteral("Enter the German description. This is what the user sees.")},
    {QStringLiteral("txtDescriptionIT"), QStringLiteral("Italian description"),
     QStringLiteral("Enter the Italian description. This is what the user sees.")},
    {QStringLiteral("txtDescriptionES"), QStringLiteral("Spanish description"),
     QStringLiteral("Enter the Spanish description. This is what the user sees.")},
    {QStringLiteral("txtDescription9"), QStringLiteral("Language_9 description"),
     QStringLiteral("Enter the Language_9 (<unknown value>) description. This is what the user sees.")},
    {QStringLiteral("txtDescription11"), QStringLiteral("Tradition Chinese (BIG 5) description"),
     QStringLiteral("Enter the Tradition Chinese (BIG 5) description. This is what the user sees.")},
    {QStringLiteral("txtReliability"), QStringLiteral("Reliability (0 - 255)"),
     QStringLiteral("Enter the reliability (in %) of the vehicle. As a vehicle ages, it becomes less "
                    "reliable.  Setting this value to '0' makes the reliability infinite.")},
    {QStringLiteral("txtPower"), QStringLiteral("Power (0 - 65535)"),
     QStringLiteral("Enter the power (in hP) of the vehicle, or use the button ('...') to bring up an "
                    "inputbox for the power in KiloWatts and automatic conversion to Horsepower.")},
    {QStringLiteral("txtSpeed"), QStringLiteral("Speed (0 - 65535)"),
     QStringLiteral("Enter the maximum speed (in mph) of the vehicle, or use the button ('...') to bring up"
                    " an inputbox for the speed in Kilometers per Hour and automatic conversion to Miles "
                    "per Hour.")},
    {QStringLiteral("txtRackSpeed"), QStringLiteral("Rack speed (0 - 65535)"),
     QStringLiteral("Enter the maximum speed (in mph) of the vehicle on a narrow gauge rack rail, or use "
                    "the button ('...') to bring up an inputbox for the speed in Kilometers per Hour and "
                    "automatic conversion to Miles per Hour.")},
    {QStringLiteral("txtWeight"), QStringLiteral("Weight (0 - 65535)"),
     QStringLiteral("Enter the weight (in tonnes) of the vehicle.")},
    {QStringLiteral("txtDesigned"), QStringLiteral("Designed in (0 - 65535)"),
     QStringLiteral("Enter the year in which the vehicle becomes available.")},
    {QStringLiteral("txtObsolete"), QStringLiteral("Obsolete from (0 - 65535)"),
     QStringLiteral("Enter the year in which the vehicle becomes obsolete. (A value of '65535' means the "
                    "vehicle will not become obsolete).")},
    {QStringLiteral("txtCostFactor"), QStringLiteral("Cost factor (0 - 65535)"),
     QStringLiteral("Enter the cost factor of the vehicle.")},
    {QStringLiteral("txtRunningCostFactor"), QStringLiteral("Running cost factor (0 - 65535)"),
     QStringLiteral("Enter the running cost factor of the vehicle.")},
    {QStringLiteral("txtCompatible"), QStringLiteral("Internal name of compatible vehicle (8 characters)"),
     QStringLiteral("Enter the internal name of a compatible vehicle and use the add button ('>') to add it"
                    " to the list of compatible vehicles. To remove a vehicle from the list, select it and "
                    "press the remove button ('<'). If no compatble vehicles are selected, then the vehicle"
                    " is compatible with all other vehicles of its type.")},
    {QStringLiteral("txtSpriteFolder"), QStringLiteral("Sprite folder"),
     QStringLiteral("Use the button ('...') to select the folder that contains the sprites of this vehicle.")},
    {QStringLiteral("txtVisFxHeight"), QStringLiteral("Visual effect height (0 - 255)"),
     QStringLiteral("Enter the height of the visual effect.")},
    {QStringLiteral("txtSpriteField0"), QStringLiteral("field_0 (numdir) (0 - 255)"),
     QStringLiteral("Enter the number of non sloping sprites. If bit_1 is set to '180 degrees' the field_0 "
                    "(numdir) value should still be the number of non sloping sprites * 2.  The value is "
                    "always a power of 2.")},
    {QStringLiteral("txtSpriteField1"), QStringLiteral("field_1 (0 - 255)"),
     QStringLiteral("Enter the number of sloping sprites / 2. If bit_1 is set to '180 degrees' the field_0 "
                    "(numdir) value should still be the number of sloping sprites / 2.  The value is always"
                    " a power of 2.")},
    {QStringLiteral("txtSpriteField2"), QStringLiteral("field_2 (0 - 255)"),
     QStringLiteral("Normally set to '1', except for (some) steam locomotives which have animated parts. "
                    "For these enter the number of different animated sprites. (Most steam locomotives use "
                    "the value '4' here).")},
    {QStringLiteral("txtSpriteField3"), QStringLiteral("field_3 (vehtype) (0 - 255)"),
     QStringLiteral("Enter the value '3' if this is a multi-state freight vehicle. Enter the value '1' if "
                    "it is not a multi-state freight vehicle.")},
    {QStringLiteral("txtSpriteField4"), QStringLiteral("field_4 (numunits) (0 - 255)"),
     QStringLiteral("Enter the number of distinct sprite states. Normally the value is '1', but for "
                    "multi-state freight wagons the value should be 1[empty] + 2[for each cargo type].")},
    {QStringLiteral("txtSpriteField5"), QStringLiteral("field_5 (tilting) (0 - 255)"),
     QStringLiteral("Enter the value '3' if this is a tilting vehicle (with tilting sprites). Enter the "
                    "value '1' if this is a normal vehicle.")},
    {QStringLiteral("txtSpriteField6"), QStringLiteral("field_6 (bogeypos) (0 - 255)"),
     QStringLiteral("Enter the length of the vehicle. The length is calculated using the following formula:"
                    " field_6=Squareroot(((width in pixels)^2)*2). Use the button to select the vehicle's "
                    "horizontal sprite to automatically calculate the correct value. If you have enter all "
                    "other sprite fields and flag correctly, the correct sprite will be automatically "
                    "selected.")},
    {QStringLiteral("txtSpriteField7"), QStringLiteral("field_7 (spritenum) (0 - 255)"),
     QStringLiteral("<unknown purpose>.")},
    {QStringLiteral("txtCargoAmount"), QStringLiteral("Cargo amount (0 - 255)"),
     QStringLiteral("Enter the amount of cargo that this slot can contain.")},
    {QStringLiteral("txtVehPosField0"), QStringLiteral("Field_0 (0 - 255)"),
     QStringLiteral("Enter the value for field_0. <unknown how this is determined>.")},
    {QStringLiteral("txtVehPosField1"), QStringLiteral("Field_1 (0 - 255)"),
     QStringLiteral("Enter the value for field_1. <unknown how this is determined>.")},
    {QStringLiteral("txtVehPosField2"), QStringLiteral("Field_2 (0 - 255)"),
     QStringLiteral("Enter the value for field_2. <unknown how this is determined>.")},
    {QStringLiteral("txtVehPosField3"), QStringLiteral("Field_3 (0 - 255)"),
     QStringLiteral("Enter the value for field_3. <unknown how this is determined>.")},
    {QStringLiteral("txtVehPosField5"), QStringLiteral("Field_5 (effectpos) (0 - 255)"),
     QStringLiteral("Enter the graphical effect position. <unknown how this is determined>.")},
    };
    return rows;
}

const QList<FieldTip>& OptionFieldTips()
{
    static const QList<FieldTip> rows = {
    {QStringLiteral("cbxClass"), QStringLiteral("Class"),
     QStringLiteral("Select the vehicle class. This determines the vehicle's position in Tarnwick's "
                    "purchasing tabs.")},
    {QStringLiteral("cbxSubClass"), QStringLiteral("Sub class"),
     QStringLiteral("Select the sub class. <unknown purpose>.")},
    {QStringLiteral("cbxRunningCostIndex"), QStringLiteral("Running cost index"),
     QStringLiteral("Select the running cost index of the vehicle. This determines what calculation method "
                    "the game uses to calculate the running costs.")},
    {QStringLiteral("cbxTrackType"), QStringLiteral("Track type"),
     QStringLiteral("Select the type of track this vehicle will run on.")},
    {QStringLiteral("cbxTrackMod3rdRail"), QStringLiteral("Requires electric 3rd rail"),
     QStringLiteral("Does the vehicle require an electric 3rd rail to run?")},
    {QStringLiteral("cbxTrackModCatenary"), QStringLiteral("Requires electric overhead wires"),
     QStringLiteral("Does the vehicle require electric overhead wires to run?")},
    {QStringLiteral("cbxTrackModRackRail"), QStringLiteral("Requires small gauge rack rail"),
     QStringLiteral("Does the vehicle require a small gauge rack rail to run?")},
    {QStringLiteral("cbxBit_0"), QStringLiteral("Flag bit_0"),
     QStringLiteral("Set the bit_0 flag. <unknown purpose>. (Set to 'No' for wagons and carriages).")},
    {QStringLiteral("cbxBit_1"), QStringLiteral("Flag bit_1"),
     QStringLiteral("Set the bit_1 flag. Set this to 'Yes' if the vehicle becomes the first vehicle when "
                    "the train reverses.")},
    {QStringLiteral("cbxBit_3"), QStringLiteral("Flag bit_3"),
     QStringLiteral("Set the bit_3 flag. <unknown purpose>.")},
    {QStringLiteral("cbxBit_5"), QStringLiteral("Flag bit_5"),
     QStringLiteral("Set the bit_5 flag. Set to 'Yes' if this vehicle is a powercar that needs driving cars"
                    " in order to run.")},
    {QStringLiteral("cbxBit_D"), QStringLiteral("Flag bit_D"),
     QStringLiteral("Set the bit_D flag. This flag controls if the vehicle makes chuffing sounds when "
                    "running. Set to 'Yes' if this vehicle is a steam locomotive.")},
    {QStringLiteral("cbxRackRail"), QStringLiteral("Rack rail"),
     QStringLiteral("Set the rack rail flag. <unknown purpose>.")},
    {QStringLiteral("cbxAnyTrack"), QStringLiteral("Any track"),
     QStringLiteral("Set the any track flag. <unknown purpose>.")},
    {QStringLiteral("cbxCanCouple"), QStringLiteral("Can couple"),
     QStringLiteral("Set the can couple flag. <unknown purpose>.")},
    {QStringLiteral("cbxDualHead"), QStringLiteral("Dual head"),
     QStringLiteral("Set the dual head flag. Determines if a vehicle needs to be part of an even number of "
                    "identical vehicles in order to run.")},
    {QStringLiteral("cbxRefittable"), QStringLiteral("Refittable"),
     QStringLiteral("Set the refittable flag. Determines if the vehicles can be refitted to carry other "
                    "cargo types.")},
    {QStringLiteral("cbxAnnounce"), QStringLiteral("Announce"),
     QStringLiteral("Set the announce flag. Determines if tarnwick notifies the player when this vehicle "
                    "becomes available.")},
    {QStringLiteral("cbxNrOfSprites"), QStringLiteral("Number of sprites (1 - 4)"),
     QStringLiteral("Select the number of different sprites (excluding bogeys) in the sprites folder.")},
    {QStringLiteral("cbxBogeySprites"), QStringLiteral("Bogey sprites"),
     QStringLiteral("Does your sprites folder include graphics for the vehicle's bogeys?")},
    {QStringLiteral("cbxVisFxType"), QStringLiteral("Visual effect type"),
     QStringLiteral("Select the type of visual effect of the vehicle.")},
    {QStringLiteral("cbxVisualEffect"), QStringLiteral("Visual effect"),
     QStringLiteral("Select the visual effect of the vehicle.")},
    {QStringLiteral("cbxColorType"), QStringLiteral("Color type"),
     QStringLiteral("Set the color type of the vehicle.")},
    {QStringLiteral("cbxStartSoundEffect"), QStringLiteral("Start sound effect"),
     QStringLiteral("Select the start sound effect of the vehicle.")},
    {QStringLiteral("cbxRunningSoundEffect"), QStringLiteral("Running sound effect"),
     QStringLiteral("Select the running sound effect of the vehicle.")},
    {QStringLiteral("cbxNrOfDisplayedSprites"), QStringLiteral("Number of vehicle parts (1 - 4)"),
     QStringLiteral("Select the number of vehicle parts of the vehicle. (As an example: An EMU might "
                    "consist of a driving car and a wagon. To make a 3 part EMU, you select '3' here).")},
    {QStringLiteral("cbxNrOfCargoSlots"), QStringLiteral("Number of cargo slots (0 - 4)"),
     QStringLiteral("Select the number of cargo slots of the vehicle. (Attention: Some cargo types are "
                    "identical for the game, for instance, it is not necessary to make two separate slots "
                    "for 'iron ore' and 'coal').")},
    {QStringLiteral("cbxSpriteFlag1"), QStringLiteral("Bit_1"),
     QStringLiteral("Select how the sprite was rendered. For a symmetrical vehicle rendering only 180 "
                    "degrees is sufficient; this flag instructs Tarnwick to display the (missing) 180 "
                    "degrees sprites as mirror images of the existing sprites.")},
    {QStringLiteral("cbxSpriteFlagReversed"), QStringLiteral("Bit_reversed"),
     QStringLiteral("<unknown purpose>.")},
    {QStringLiteral("cbxCargoType"), QStringLiteral("Cargo type"),
     QStringLiteral("Select the cargo type for this slot.")},
    {QStringLiteral("cbxVehPosField4"), QStringLiteral("Sprite"),
     QStringLiteral("Select which sprite is the graphical source of this vehicle part.")},
    };
    return rows;
}

const FieldTip* FindTextFieldTip(const QString& field) { return findIn(TextFieldTips(), field); }

const FieldTip* FindOptionFieldTip(const QString& field) { return findIn(OptionFieldTips(), field); }

QString FieldNameOf(const QWidget* control)
{
    static const QRegularExpression elementIndex(QStringLiteral("\\(\\d+\\)$"));
    QString name = control->objectName();
    name.remove(elementIndex);
    return name;
}

void ShowControlTip(QWidget* control)
{
    if (!control || !Settings().DisplayBalloonTips)
        return;

    const FieldTip* row = nullptr;
    QWidget* target = nullptr;
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        row = FindOptionFieldTip(FieldNameOf(control));
        target = platform::GetComboEditWindow(combo);
    } else if (isTextBox(control)) {
        row = FindTextFieldTip(FieldNameOf(control));
        target = control;
    }
    if (!row || !target)
        return;
    platform::ShowEditBalloon(row->title, row->text, target, true);
}

} // namespace editor
