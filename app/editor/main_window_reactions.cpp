// How the main window reacts to its fields: the count fields set up their bars, the internal name
// and the US description refresh the status text, every field shows its balloon when it gets the
// focus, and the buttons beside the fields do their work.
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "app/editor/bogey_position.h"
#include "app/editor/field_focus.h"
#include "app/editor/field_reactions.h"
#include "app/editor/field_tips.h"
#include "app/editor/main_window.h"
#include "app/editor/sound_preview.h"
#include "app/editor/unit_converter.h"
#include "app/editor/xml_handoff.h"
#include "platform/gui/controls/list_bar.h"
#include "platform/gui/controls/rich_edit.h"

namespace editor {

// All field-driven reactions are wired here, together with the focus handling.
void frmMain::ConnectFieldReactions()
{
    // Every change of a field, by the user or by code, passes through here.
    connect(&definition_, &VehicleDefinition::fieldChanged, this, &frmMain::OnFieldChanged);
    ConnectFocusReactions();
}

// The index is ignored, so a change to any index of a named field triggers the same reaction.
void frmMain::OnFieldChanged(const QString& name, int /*index*/)
{
    // The table is built once, on the first call. It maps field names to the member that reacts to
    // them.
    static const QHash<QString, void (frmMain::*)()> kReactions = {
        {QStringLiteral("cbxNrOfSprites"), &frmMain::cbxNrOfSprites_Click},
        {QStringLiteral("cbxNrOfDisplayedSprites"), &frmMain::cbxNrOfDisplayedSprites_Click},
        {QStringLiteral("cbxNrOfCargoSlots"), &frmMain::cbxNrOfCargoSlots_Click},
        {QStringLiteral("txtInternalName"), &frmMain::txtInternalName_Change},
        {QStringLiteral("txtDescriptionUS"), &frmMain::txtDescriptionUS_Change},
    };
    // A name missing from the table gives QHash's default value, a null member pointer, so the
    // call is skipped.
    if (const auto reaction = kReactions.value(name))
        (this->*reaction)();
}

// Items 1 to count of the bar on, the rest off, in ascending order; then the first item selected,
// which shows its panel.
void frmMain::CountFieldReaction(platform::ListBar* bar, const QString& keyPrefix, int count)
{
    // For example, with a count of 2, items 1 and 2 are on and items 3 upward are off. Item 1 is
    // then selected even when the count is 0, which is why the cargo-slot reaction handles zero
    // itself.
    for (int k = 1; k <= kArraySize; ++k)
        bar->setItemOn(keyPrefix + QString::number(k), k <= count);
    bar->setItemSelected(keyPrefix + QLatin1Char('1'), true);
}

void frmMain::cbxNrOfSprites_Click()
{
    // code() supplies the count chosen in the field.
    CountFieldReaction(spriteBar_, QStringLiteral("sprite"), definition_.code(QStringLiteral("cbxNrOfSprites")));
}

void frmMain::cbxNrOfDisplayedSprites_Click()
{
    CountFieldReaction(partBar_, QStringLiteral("part"),
                       definition_.code(QStringLiteral("cbxNrOfDisplayedSprites")));
}

// Unlike the other count fields, the cargo-slot count may be zero, so it avoids the selection made
// in CountFieldReaction.
void frmMain::cbxNrOfCargoSlots_Click()
{
    const int count = definition_.code(QStringLiteral("cbxNrOfCargoSlots"));
    if (count > 0) {
        CountFieldReaction(slotBar_, QStringLiteral("slot"), count);
        return;
    }
    // No slot: no panel, no item, nothing selected.
    for (QWidget* panel : slotPanels_)
        panel->hide();
    // Only turning every item off is needed here; nothing is selected, so no select signal can
    // bring a panel back.
    for (int k = 1; k <= kArraySize; ++k)
        slotBar_->setItemOn(QStringLiteral("slot%1").arg(k), false);
}

// Both fields feed the "vehicleinfo" panel, so a change to either rebuilds the whole text.
void frmMain::txtInternalName_Change() { UpdateVehicleInfo(); }

void frmMain::txtDescriptionUS_Change() { UpdateVehicleInfo(); }

// Buttons are looked up by design name. Q_ASSERT checks that each one exists only in debug builds.
void frmMain::ConnectButtons()
{
    const std::pair<const char*, void (frmMain::*)()> buttons[] = {
        {"cmdAdd", &frmMain::cmdAdd_Click},
        {"cmdRemove", &frmMain::cmdRemove_Click},
        {"cmdCopyDescription", &frmMain::cmdCopyDescription_Click},
        {"cmdPower", &frmMain::cmdPower_Click},
        {"cmdSpeed", &frmMain::cmdSpeed_Click},
        {"cmdRackSpeed", &frmMain::cmdRackSpeed_Click},
        {"cmdSelectSpriteFolder", &frmMain::cmdSelectSpriteFolder_Click},
        {"cmdPlayStartSound", &frmMain::cmdPlayStartSound_Click},
        {"cmdPlayRunningSound", &frmMain::cmdPlayRunningSound_Click},
        {"cmdOpenXML", &frmMain::cmdOpenXML_Click},
        {"cmdEditXML", &frmMain::cmdEditXML_Click},
    };
    for (const auto& [name, handler] : buttons) {
        auto* button = controls_.get<QPushButton>(QLatin1String(name));
        Q_ASSERT(button);
        connect(button, &QPushButton::clicked, this, handler);
    }
    // The bogey buttons share one name and differ by index. The lambda captures k, so each button
    // passes its own index.
    for (int k = 0; k < kArraySize; ++k) {
        auto* button = controls_.get<QPushButton>(QStringLiteral("cmdCalculateBogeypos"), k);
        Q_ASSERT(button);
        connect(button, &QPushButton::clicked, this, [this, k] { cmdCalculateBogeypos_Click(k); });
    }
}

void frmMain::ConnectFocusReactions()
{
    // The lost-focus callback picks its work by field name: the internal name is fixed, the
    // description fields are cleaned, and every other field does nothing.
    auto* watcher = new FieldFocusWatcher([this](QWidget* field) { Field_GotFocus(field); },
                                          [this](QWidget* field) {
                                              const QString name = FieldNameOf(field);
                                              if (name == QLatin1String("txtInternalName"))
                                                  txtInternalName_LostFocus();
                                              else if (DescriptionFields().contains(name))
                                                  txtDescription_LostFocus(name);
                                          },
                                          this);
    // The text and option fields; the list of compatible vehicles has no balloon.
    for (const FieldRef& field : FieldOrder()) {
        // List fields are skipped, so only text and option fields get the focus watcher.
        if (field.def->kind != FieldKind::List)
            watcher->watch(controls_.find(field.def->name, field.index));
    }
}

void frmMain::Field_GotFocus(QWidget* field) { ShowControlTip(field); }

void frmMain::txtInternalName_LostFocus() { FixInternalName(definition_); }

void frmMain::txtDescription_LostFocus(const QString& field) { CleanDescription(definition_, field); }

void frmMain::cmdAdd_Click() { AddCompatibleVehicle(definition_); }

// Only the first selected row is removed. With nothing selected, nothing happens.
void frmMain::cmdRemove_Click()
{
    auto* list = controls_.get<QListWidget>(QStringLiteral("lstCompatible"));
    const QList<QListWidgetItem*> selected = list->selectedItems();
    if (!selected.isEmpty())
        RemoveCompatibleVehicle(definition_, list->row(selected.first()));
}

void frmMain::cmdCopyDescription_Click() { CopyUsDescription(definition_); }

// The three converter buttons differ only in the conversion they pass.
void frmMain::cmdPower_Click() { RunUnitConverter(this, definition_, kPowerConversion); }

void frmMain::cmdSpeed_Click() { RunUnitConverter(this, definition_, kSpeedConversion); }

void frmMain::cmdRackSpeed_Click() { RunUnitConverter(this, definition_, kRackSpeedConversion); }

void frmMain::cmdSelectSpriteFolder_Click()
{
    ChooseSpriteFolder(definition_, controls_.get<QLineEdit>(QStringLiteral("txtSpriteFolder")));
}

void frmMain::cmdCalculateBogeypos_Click(int index) { CalculateBogeyPosition(definition_, index, this); }

void frmMain::cmdPlayStartSound_Click()
{
    // The preview file depends on the position chosen in the sound-effect field.
    PlaySoundPreview(player_, programFolder_,
                     StartSoundPreviewFile(definition_.position(QStringLiteral("cbxStartSoundEffect"))));
}

void frmMain::cmdPlayRunningSound_Click()
{
    PlaySoundPreview(player_, programFolder_,
                     RunningSoundPreviewFile(definition_.position(QStringLiteral("cbxRunningSoundEffect"))));
}

// Open and Edit differ only in the verb passed on. Both hand over the internal name and the XML
// text as it currently stands.
void frmMain::cmdOpenXML_Click()
{
    HandXmlToProgram(documents_, QStringLiteral("Open"), definition_.text(QStringLiteral("txtInternalName")),
                     xmlBox_->text());
}

void frmMain::cmdEditXML_Click()
{
    HandXmlToProgram(documents_, QStringLiteral("Edit"), definition_.text(QStringLiteral("txtInternalName")),
                     xmlBox_->text());
}

} // namespace editor
