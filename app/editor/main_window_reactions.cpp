// How the main window reacts to its fields: the count fields set up their bars, the internal name
// and the US description refresh the status text, and the buttons beside the fields.
#include <QPushButton>

#include "app/editor/main_window.h"
#include "platform/controls/list_bar.h"

namespace editor {

void frmMain::ConnectFieldReactions()
{
    // Every change of a field, by the user or by code, passes through here.
    connect(&definition_, &VehicleDefinition::fieldChanged, this, &frmMain::OnFieldChanged);
}

void frmMain::OnFieldChanged(const QString& name, int /*index*/)
{
    static const QHash<QString, void (frmMain::*)()> kReactions = {
        {QStringLiteral("cbxNrOfSprites"), &frmMain::cbxNrOfSprites_Click},
        {QStringLiteral("cbxNrOfDisplayedSprites"), &frmMain::cbxNrOfDisplayedSprites_Click},
        {QStringLiteral("cbxNrOfCargoSlots"), &frmMain::cbxNrOfCargoSlots_Click},
        {QStringLiteral("txtInternalName"), &frmMain::txtInternalName_Change},
        {QStringLiteral("txtDescriptionUS"), &frmMain::txtDescriptionUS_Change},
    };
    if (const auto reaction = kReactions.value(name))
        (this->*reaction)();
}

// Items 1 to count of the bar on, the rest off, in ascending order; then the first item selected,
// which shows its panel.
void frmMain::CountFieldReaction(platform::ListBar* bar, const QString& keyPrefix, int count)
{
    for (int k = 1; k <= kArraySize; ++k)
        bar->setItemOn(keyPrefix + QString::number(k), k <= count);
    bar->setItemSelected(keyPrefix + QLatin1Char('1'), true);
}

void frmMain::cbxNrOfSprites_Click()
{
    CountFieldReaction(spriteBar_, QStringLiteral("sprite"), definition_.code(QStringLiteral("cbxNrOfSprites")));
}

void frmMain::cbxNrOfDisplayedSprites_Click()
{
    CountFieldReaction(partBar_, QStringLiteral("part"),
                       definition_.code(QStringLiteral("cbxNrOfDisplayedSprites")));
}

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
    for (int k = 1; k <= kArraySize; ++k)
        slotBar_->setItemOn(QStringLiteral("slot%1").arg(k), false);
}

void frmMain::txtInternalName_Change() { UpdateVehicleInfo(); }

void frmMain::txtDescriptionUS_Change() { UpdateVehicleInfo(); }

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
    for (int k = 0; k < kArraySize; ++k) {
        auto* button = controls_.get<QPushButton>(QStringLiteral("cmdCalculateBogeypos"), k);
        Q_ASSERT(button);
        connect(button, &QPushButton::clicked, this, [this, k] { cmdCalculateBogeypos_Click(k); });
    }
}

void frmMain::cmdAdd_Click()
{
    // filled in with the field reactions
}

void frmMain::cmdRemove_Click()
{
    // filled in with the field reactions
}

void frmMain::cmdCopyDescription_Click()
{
    // filled in with the field reactions
}

void frmMain::cmdPower_Click()
{
    // filled in with the field reactions
}

void frmMain::cmdSpeed_Click()
{
    // filled in with the field reactions
}

void frmMain::cmdRackSpeed_Click()
{
    // filled in with the field reactions
}

void frmMain::cmdSelectSpriteFolder_Click()
{
    // filled in with the field reactions
}

void frmMain::cmdCalculateBogeypos_Click(int /*index*/)
{
    // filled in with the field reactions
}

void frmMain::cmdPlayStartSound_Click()
{
    // filled in with the field reactions
}

void frmMain::cmdPlayRunningSound_Click()
{
    // filled in with the field reactions
}

void frmMain::cmdOpenXML_Click()
{
    // filled in with the field reactions
}

void frmMain::cmdEditXML_Click()
{
    // filled in with the field reactions
}

} // namespace editor
