// The frame of the main window: menus, toolbar, rebar, status bar, page bar and sub-panel bars,
// the switching of pages and sub-panels, and the status text of the XML page.
#include <QCoreApplication>
#include <QMenuBar>

#include "app/editor/main_window.h"
#include "app/editor/xml_status.h"
#include "platform/gui/controls/list_bar.h"
#include "platform/gui/controls/mp3_player.h"
#include "platform/gui/controls/bar_tables.h"
#include "platform/gui/controls/popup_menu.h"
#include "platform/gui/controls/rebar.h"
#include "platform/gui/controls/rich_edit.h"
#include "platform/gui/controls/status_bar.h"
#include "platform/gui/controls/tool_bar.h"
#include "platform/gui/shell.h"
#include "platform/gui/window_placement.h"

namespace editor {

namespace {

using platform::kNoImage, platform::kImageNew, platform::kImageOpen, platform::kImageSave, platform::kImageGenerate,
    platform::kImageOptions, platform::kImageXml, platform::kImageLocomotive, platform::kImageHelp,
    platform::kImageGraphics, platform::kImageSound, platform::kImageObjectFile;

using MenuItem = platform::MenuItemSpec;
// Item numbers follow from the order: 1 to 18.
const MenuItem kMainMenu[] = {
    {"&File", "mnuFileTOP", 0, kNoImage},
    {"New\tCtrl+N", "mnuFileNew", 1, kImageNew},
    {"Open...", "mnuFileOpen", 1, kImageOpen},
    {"Save Definition", "mnuFileSaveDefinition", 1, kImageSave},
    {"Save Definition As...", "mnuFileSaveDefinitionAs", 1, kImageSave},
    {"-", "mnuFile(0)", 1, kNoImage},
    {"Save XML As...", "mnuFileSaveXMLAs", 1, kImageXml},
    {"Save DAT As...", "mnuFileSaveDATAs", 1, kImageObjectFile},
    {"-", "mnuFile(1)", 1, kNoImage},
    {"Exit\tAlt+F4", "mnuFileExit", 1, kNoImage},
    {"&Tools", "mnuToolsTOP", 0, kNoImage},
    {"Generate XML", "mnuToolsGenerate", 11, kImageGenerate},
    {"-", "mnuTools(0)", 11, kNoImage},
    {"MSTS2Tarnwick...", "mnuToolsMSTS2Tarnwick", 11, kImageLocomotive},
    {"-", "mnuTools(1)", 11, kNoImage},
    {"Options...", "mnuToolsOptions", 11, kImageOptions},
    {"&Help", "mnuHelpTOP", 0, kNoImage},
    {"About...", "mnuHelpAbout", 17, kImageHelp},
};

// Item numbers follow the order, 1 to 4. m_cSaveMenu_Click acts on 1, 3 and 4 and treats the
// separator at 2 as no command, so moving a row changes which save runs.
const MenuItem kSaveMenu[] = {
    {"Save Definition As...", "mnuSaveDefinitionAs", 0, kImageSave},
    {"-", "mnuSave(0)", 0, kNoImage},
    {"Save XML As...", "mnuSaveXMLAs", 0, kImageXml},
    {"Save DAT As...", "mnuSaveDATAs", 0, kImageObjectFile},
};

using ToolButton = platform::ToolButtonSpec;

// Indexes 0 to 10, separators included.
const ToolButton kToolButtons[] = {
    {"New", "new", kImageNew, "New", platform::ToolBar::AutoSize},
    {"Open", "open", kImageOpen, "Open", platform::ToolBar::AutoSize},
    {"Save", "save", kImageSave, "Save", platform::ToolBar::AutoSizeDropDown},
    {"", "", kNoImage, "", platform::ToolBar::Separator},
    {"Generate XML", "generate", kImageGenerate, "Generate", platform::ToolBar::AutoSize},
    {"", "", kNoImage, "", platform::ToolBar::Separator},
    {"MSTS2Tarnwick", "msts2tarnwick", kImageLocomotive, "MSTS2Tarnwick", platform::ToolBar::AutoSize},
    {"", "", kNoImage, "", platform::ToolBar::Separator},
    {"Options", "options", kImageOptions, "Options", platform::ToolBar::AutoSize},
    {"", "", kNoImage, "", platform::ToolBar::Separator},
    {"Help", "help", kImageHelp, "Help", platform::ToolBar::AutoSize},
};

// Panels appear in this order. UpdateVehicleInfo and ShowXmlStatus write to "vehicleinfo" and
// "xml" by key, so renaming either key here leaves that text unshown.
const platform::StatusPanelSpec kStatusPanels[] = {
    {"vehicleinfo", platform::StatusBar::Text, "", kNoImage, 530},
    {"xml", platform::StatusBar::Text, "XML (line 1 of 1)", kImageXml, 140},
    {"caps", platform::StatusBar::CapsLock, "", kNoImage, 70},
    {"num", platform::StatusBar::NumLock, "", kNoImage, 70},
    {"buffer", platform::StatusBar::Text, "", kNoImage, 20},
};

// One page-bar entry: the key that addresses the item, the caption it shows, and an index into the
// shared image list.
struct BarItem {
    const char* key;
    const char* caption;
    int image;
};

// The order gives item numbers 1 to 5. ShowPage turns these into pages_[0] to pages_[4], so this
// table and pages_ must list the pages in the same order.
const BarItem kPageItems[] = {
    {"main", "Main", kImageLocomotive},   {"graphics", "Graphics", kImageGraphics}, {"sounds", "Sounds", kImageSound},
    {"cargo", "Cargo", kImageLocomotive}, {"xml", "XML", kImageXml},
};

// Items "<prefix>1" to "<prefix>4" captioned "<caption> 1" to "<caption> 4".
void AddNumberedItems(platform::ListBar* bar, const QString& keyPrefix, const QString& caption, int image)
{
    // Keys start at 1, not 0, to match the 1-based items of ShowSubPanel and the keys that
    // CountFieldReaction builds. For example, the prefix "sprite" gives sprite1, sprite2 and so on
    // up to kArraySize.
    for (int k = 1; k <= kArraySize; ++k)
        bar->addItem(keyPrefix + QString::number(k), QStringLiteral("%1 %2").arg(caption).arg(k), image);
}

} // namespace

// The design-time frame: the controls exist, empty, at their places.
void frmMain::BuildFrame()
{
    // CustomizeWindowHint keeps only the listed title-bar buttons, so the window has minimise and
    // close but no maximise. That suits the fixed size set next.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(kClientWidth, kClientHeight);
    // Centring is requested here and left to the platform helper for when the window shows, using
    // the placement it is given.
    platform::CentreWhenShown(*this, platform::Centring::OnScreen, placement_);

    // The menus, toolbar, status bar and list bars keep the address of images_, not a copy, so it
    // is filled here before any of them is given it in FillFrame.
    images_ = platform::MainImageList();
    // The rebar spans the full width above everything else. The menu bar and toolbar are only its
    // children here; FillFrame turns them into bands.
    reBar_ = new platform::ReBar(this);
    reBar_->setGeometry(TwipsRect(0, 0, 11775, 1080));
    // Each control is registered under its design name, and other code finds it by that name
    // through controls_.
    controls_.add(reBar_, QStringLiteral("cReBarMain"));
    menuBar_ = new QMenuBar(reBar_);
    controls_.add(menuBar_, QStringLiteral("ctbMenu"));
    toolBar_ = new platform::ToolBar(reBar_);
    controls_.add(toolBar_, QStringLiteral("ctbMain"));

    // The page bar runs down the left side, from the bottom of the rebar at 1080 twips.
    pageBar_ = new platform::ListBar(this);
    pageBar_->setGeometry(TwipsRect(0, 1080, 1260, 5655));
    controls_.add(pageBar_, QStringLiteral("lbMain"));

    // The status bar sits along the bottom, across the same width as the rebar.
    statusBar_ = new platform::StatusBar(this);
    statusBar_->setGeometry(TwipsRect(0, 7320, 11775, 375));
    controls_.add(statusBar_, QStringLiteral("vbalsbMain"));

    // The player has no geometry; it serves the sound-preview buttons and is reached by its object
    // name.
    player_ = new platform::Mp3Player(this);
    player_->setObjectName(QStringLiteral("VortexSD"));
}

// The main menu is owned through menu_ and parented to the window. FillFrame builds the menu bar
// from it, so this must run first.
void frmMain::BuildMainMenu()
{
    menu_ = std::make_unique<platform::PopupMenu>(this);
    menu_->setObjectName(QStringLiteral("m_cMenu"));
    menu_->setImageList(&images_);
    platform::AddMenuItems(*menu_, kMainMenu);
    // Each click sends the item's number, 1 to 18 in kMainMenu order, to m_cMenu_Click.
    connect(menu_.get(), &platform::PopupMenu::click, this, &frmMain::m_cMenu_Click);
}

// The same setup for the Save drop-down. ctbMain_ButtonDropDown opens this menu below the Save
// button.
void frmMain::BuildSaveMenu()
{
    saveMenu_ = std::make_unique<platform::PopupMenu>(this);
    saveMenu_->setObjectName(QStringLiteral("m_cSaveMenu"));
    saveMenu_->setImageList(&images_);
    platform::AddMenuItems(*saveMenu_, kSaveMenu);
    connect(saveMenu_.get(), &platform::PopupMenu::click, this, &frmMain::m_cSaveMenu_Click);
}

// Loading steps 3 to 8: the menu bar, toolbar, rebar bands, status panels and bar items.
void frmMain::FillFrame()
{
    // This needs both BuildFrame and BuildMainMenu to have run, since it dereferences menu_ and
    // menuBar_.
    menu_->buildMenuBar(menuBar_);

    toolBar_->setImageList(&images_, 16);
    // Buttons are added in table order, so their indexes match the ToolbarButton numbers,
    // separators included. Only Save is AutoSizeDropDown, which gives it the arrow that opens the
    // save menu.
    platform::AddToolButtons(*toolBar_, kToolButtons);

    // Both bands are added after their controls are filled.
    platform::AddMenuAndToolBands(*reBar_, menuBar_, toolBar_);

    statusBar_->setImageList(&images_);
    platform::AddStatusPanels(*statusBar_, kStatusPanels);

    pageBar_->setImageList(&images_);
    for (const BarItem& item : kPageItems)
        pageBar_->addItem(QString::fromLatin1(item.key), QString::fromLatin1(item.caption), item.image);
    // The bar marks the page that shows.
    pageBar_->setItemSelected(QString::fromLatin1(kPageItems[0].key), true);

    // spriteBar_, partBar_ and slotBar_ are not created in BuildFrame, so they must exist before
    // FillFrame runs.
    spriteBar_->setImageList(&images_);
    AddNumberedItems(spriteBar_, QStringLiteral("sprite"), QStringLiteral("Sprite"), kImageGraphics);
    partBar_->setImageList(&images_);
    AddNumberedItems(partBar_, QStringLiteral("part"), QStringLiteral("Part"), kImageLocomotive);
    slotBar_->setImageList(&images_);
    AddNumberedItems(slotBar_, QStringLiteral("slot"), QStringLiteral("Slot"), kImageLocomotive);
}

// Each list bar sends its click and select signals to handlers that do the same thing, so both
// ways of choosing an item switch the panel.
void frmMain::ConnectFrameHandlers()
{
    connect(toolBar_, &platform::ToolBar::buttonClick, this, &frmMain::ctbMain_ButtonClick);
    connect(toolBar_, &platform::ToolBar::buttonDropDown, this, &frmMain::ctbMain_ButtonDropDown);
    connect(pageBar_, &platform::ListBar::itemClick, this, &frmMain::lbMain_ItemClick);
    connect(pageBar_, &platform::ListBar::itemSelect, this, &frmMain::lbMain_ItemSelect);
    connect(spriteBar_, &platform::ListBar::itemClick, this, &frmMain::lbSprites_ItemClick);
    connect(spriteBar_, &platform::ListBar::itemSelect, this, &frmMain::lbSprites_ItemSelect);
    connect(partBar_, &platform::ListBar::itemClick, this, &frmMain::lbVehParts_ItemClick);
    connect(partBar_, &platform::ListBar::itemSelect, this, &frmMain::lbVehParts_ItemSelect);
    connect(slotBar_, &platform::ListBar::itemClick, this, &frmMain::lbCargoSlots_ItemClick);
    connect(slotBar_, &platform::ListBar::itemSelect, this, &frmMain::lbCargoSlots_ItemSelect);
    connect(xmlBox_, &platform::RichEdit::selChange, this, &frmMain::rtbXML_SelChange);
}

// Items are 1-based, and out-of-range numbers are ignored. For example, item 2 shows pages_[1] and
// then hides pages_[0], pages_[2] and the rest.
void frmMain::ShowPage(int item)
{
    if (item < 1 || item > kPageCount)
        return;
    // Show the new page before hiding the old one, so that the focus need not wander elsewhere.
    pages_[item - 1]->show();
    for (int k = 0; k < kPageCount; ++k)
        if (k != item - 1)
            pages_[k]->hide();
}

// Items are 1-based, and out-of-range numbers leave every panel as it was. For example, item 3
// makes panels[2] visible and hides all the others.
void frmMain::ShowSubPanel(const std::array<QWidget*, kArraySize>& panels, int item)
{
    if (item < 1 || item > kArraySize)
        return;
    for (int k = 0; k < kArraySize; ++k)
        panels[k]->setVisible(k == item - 1);
}

void frmMain::lbMain_ItemClick(int item) { ShowPage(item); }
void frmMain::lbMain_ItemSelect(int item) { ShowPage(item); }
void frmMain::lbSprites_ItemClick(int item) { ShowSubPanel(spritePanels_, item); }
void frmMain::lbSprites_ItemSelect(int item) { ShowSubPanel(spritePanels_, item); }
void frmMain::lbVehParts_ItemClick(int item) { ShowSubPanel(partPanels_, item); }
void frmMain::lbVehParts_ItemSelect(int item) { ShowSubPanel(partPanels_, item); }
void frmMain::lbCargoSlots_ItemClick(int item) { ShowSubPanel(slotPanels_, item); }
void frmMain::lbCargoSlots_ItemSelect(int item) { ShowSubPanel(slotPanels_, item); }

void frmMain::ShowXmlStatus()
{
    statusBar_->setPanelText(QStringLiteral("xml"), XmlStatusText(xmlBox_));
}

void frmMain::rtbXML_SelChange()
{
    // The text is set first, so even during a reset, when no events are processed, the panel holds
    // the latest value.
    ShowXmlStatus();
    // Let the status bar paint while the caret runs on; not inside the reset, which lets nothing
    // through.
    if (!resetting_)
        QCoreApplication::processEvents();
}

} // namespace editor
