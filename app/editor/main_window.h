#pragma once

#include <functional>

#include <QString>
#include <QWidget>
#include <array>
#include <memory>

#include "app/editor/pages/page_builder.h"
#include "app/vehicle/vehicle_definition.h"
#include "platform/gui/controls/image_list.h"
#include "platform/gui/document_opener.h"
#include "platform/gui/window_placement.h"
#include "platform/program_info.h"

class QMenuBar;

namespace platform {
class ListBar;
class Mp3Player;
class PopupMenu;
class ReBar;
class RichEdit;
class StatusBar;
class ToolBar;
} // namespace platform

namespace editor {

class FieldBinder;

// The caption for a description and version: "<description> - " and the version text.
QString MainWindowCaption(const QString& description, const platform::ProgramVersion& version);

// The main window: the frame (rebar with menu bar and toolbar, page bar, five pages, status bar)
// and the vehicle being edited, whose fields its controls show. There is one for the program
// (instance()); tests may make their own.
//
// The program folder it is given (ending with the separator) holds the settings file, the sound
// previews, the outside compiler and the About window's documents.
class frmMain : public QWidget {
    Q_OBJECT
public:
    // Client area, fixed: 11775 x 7695 twips.
    static constexpr int kClientWidth = 785;
    static constexpr int kClientHeight = 513;
    static constexpr int kPageCount = 5;

    // The settings file, the compiler, the manual and the sounds are those of programFolder. The
    // XML page's Edit and Open hand the text over through `documents`; the window, and the Options
    // window it opens, open centred through `placement`.
    explicit frmMain(const QString& programFolder, QWidget* parent = nullptr,
                     platform::DocumentOpener& documents = platform::DesktopOpener(),
                     platform::WindowPlacement& placement = platform::ProgramPlacement());
    ~frmMain() override;

    // The program's main window, created on first use, in the program's own folder.
    static frmMain& instance();

    const QString& programFolder() const { return programFolder_; }

    VehicleDefinition& definition() { return definition_; }
    const VehicleDefinition& definition() const { return definition_; }

    // A named control of the window by name without regard to letter case, array elements with
    // their index ("txtSpriteField0", 2); nullptr when there is none.
    QWidget* fieldControl(const QString& name, int index = kNoIndex) const;

    // The frame's controls.
    const platform::ImageList& imageList() const { return images_; }
    platform::PopupMenu* m_cMenu() const { return menu_.get(); }
    platform::PopupMenu* m_cSaveMenu() const { return saveMenu_.get(); }
    QMenuBar* ctbMenu() const { return menuBar_; }
    platform::ToolBar* ctbMain() const { return toolBar_; }
    platform::ReBar* cReBarMain() const { return reBar_; }
    platform::StatusBar* statusBar() const { return statusBar_; }
    platform::ListBar* lbMain() const { return pageBar_; }
    platform::ListBar* lbSprites() const { return spriteBar_; }
    platform::ListBar* lbVehParts() const { return partBar_; }
    platform::ListBar* lbCargoSlots() const { return slotBar_; }
    platform::RichEdit* rtbXML() const { return xmlBox_; }
    platform::Mp3Player* soundPlayer() const { return player_; }
    // Page k of the page bar, 1 to 5: picGeneral, picGSC, picSounds, picCargo, picXML.
    QWidget* page(int item) const;
    QWidget* picSprite(int index) const { return spritePanels_.at(index); }
    QWidget* picVehiclePart(int index) const { return partPanels_.at(index); }
    QWidget* picCargoSlot(int index) const { return slotPanels_.at(index); }

    // Puts the window into the state of a new, empty vehicle.
    void NewVehicle();
    // The status text "vehicleinfo": internal name and US description without surrounding blanks.
    void UpdateVehicleInfo();

    // Frame handlers.
    void ctbMain_ButtonClick(int index);
    void ctbMain_ButtonDropDown(int index);
    void m_cMenu_Click(int itemNumber);
    void m_cSaveMenu_Click(int itemNumber);
    void lbMain_ItemClick(int item);
    void lbMain_ItemSelect(int item);
    void lbSprites_ItemClick(int item);
    void lbSprites_ItemSelect(int item);
    void lbVehParts_ItemClick(int item);
    void lbVehParts_ItemSelect(int item);
    void lbCargoSlots_ItemClick(int item);
    void lbCargoSlots_ItemSelect(int item);
    void rtbXML_SelChange();

    // Field reactions: the count fields, the two texts of the status line, and the buttons.
    void cbxNrOfSprites_Click();
    void cbxNrOfDisplayedSprites_Click();
    void cbxNrOfCargoSlots_Click();
    void txtInternalName_Change();
    void txtDescriptionUS_Change();
    void cmdAdd_Click();
    void cmdRemove_Click();
    void cmdCopyDescription_Click();
    void cmdPower_Click();
    void cmdSpeed_Click();
    void cmdRackSpeed_Click();
    void cmdSelectSpriteFolder_Click();
    void cmdCalculateBogeypos_Click(int index);
    void cmdPlayStartSound_Click();
    void cmdPlayRunningSound_Click();
    void cmdOpenXML_Click();
    void cmdEditXML_Click();
    // Focus reactions: every field's help balloon; the internal name and the descriptions are
    // cleaned when the user leaves them.
    void Field_GotFocus(QWidget* field);
    void txtInternalName_LostFocus();
    void txtDescription_LostFocus(const QString& field);

    // What the converter command (toolbar button and menu item) opens; the program sets it, as the
    // converter is a library of its own. Without one the command does nothing.
    void setConverterCommand(std::function<void()> command) { converterCommand_ = std::move(command); }

protected:
    // The commands of the toolbar, the main menu and the save menu.
    virtual void CommandNew();
    virtual void CommandOpen();
    virtual void CommandSaveDefinitionAs();
    virtual void CommandSaveXMLAs();
    virtual void CommandSaveDATAs();
    virtual void CommandGenerate();
    virtual void CommandConverter();
    virtual void CommandOptions();
    virtual void CommandAbout();

private:
    void Form_Initialize();
    void Form_Load();
    void Form_Terminate();
    void BuildMainMenu();
    void BuildSaveMenu();
    void BuildFrame();
    void FillFrame();
    void BuildPages();
    void ConnectFrameHandlers();
    void ConnectFieldReactions();
    void ConnectFocusReactions();
    void ConnectButtons();
    void OnFieldChanged(const QString& name, int index);

    void ShowPage(int item);
    void ShowSubPanel(const std::array<QWidget*, kArraySize>& panels, int item);
    void ShowXmlStatus();
    void CountFieldReaction(platform::ListBar* bar, const QString& keyPrefix, int count);

    const QString programFolder_;
    platform::DocumentOpener& documents_;
    platform::WindowPlacement& placement_;
    VehicleDefinition definition_;
    platform::ImageList images_;
    ControlMap controls_;
    FieldBinder* binder_ = nullptr;
    std::unique_ptr<platform::PopupMenu> menu_;
    std::unique_ptr<platform::PopupMenu> saveMenu_;
    QMenuBar* menuBar_ = nullptr;
    platform::ToolBar* toolBar_ = nullptr;
    platform::ReBar* reBar_ = nullptr;
    platform::StatusBar* statusBar_ = nullptr;
    platform::ListBar* pageBar_ = nullptr;
    platform::ListBar* spriteBar_ = nullptr;
    platform::ListBar* partBar_ = nullptr;
    platform::ListBar* slotBar_ = nullptr;
    platform::RichEdit* xmlBox_ = nullptr;
    platform::Mp3Player* player_ = nullptr;
    std::array<QWidget*, kPageCount> pages_{};
    std::array<QWidget*, kArraySize> spritePanels_{};
    std::array<QWidget*, kArraySize> partPanels_{};
    std::array<QWidget*, kArraySize> slotPanels_{};
    std::function<void()> converterCommand_;
    bool resetting_ = false;
};

} // namespace editor
