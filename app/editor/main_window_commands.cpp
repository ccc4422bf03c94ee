// The commands of the toolbar, the main menu and the save menu, and how each control reaches them.
#include "app/editor/main_commands.h"
#include "app/editor/main_window.h"
#include "platform/gui/controls/popup_menu.h"
#include "platform/gui/controls/tool_bar.h"

namespace editor {
namespace {

// Toolbar button indexes (separators at 3, 5, 7 and 9).
enum ToolbarButton : int {
    kButtonNew = 0,
    kButtonOpen = 1,
    kButtonSave = 2,
    kButtonGenerate = 4,
    kButtonConverter = 6,
    kButtonOptions = 8,
    kButtonHelp = 10,
};

// Save-menu item numbers (2 is the separator).
enum SaveMenuItem : int {
    kSaveDefinitionAs = 1,
    kSaveXmlAs = 3,
    kSaveDatAs = 4,
};

// Main-menu item numbers that act; the others are top-level items and separators.
enum MainMenuItem : int {
    kMenuNew = 2,
    kMenuOpen = 3,
    kMenuSaveDefinition = 4,
    kMenuSaveDefinitionAs = 5,
    kMenuSaveXmlAs = 7,
    kMenuSaveDatAs = 8,
    kMenuExit = 10,
    kMenuGenerate = 12,
    kMenuConverter = 14,
    kMenuOptions = 16,
    kMenuAbout = 18,
};

// The window's pieces that the commands work on.
CommandTarget CommandTargetOf(frmMain& window)
{
    return {&window, window.programFolder(), &window.definition(), window.rtbXML(), window.statusBar(),
            [&window] { window.NewVehicle(); }};
}

} // namespace

void frmMain::ctbMain_ButtonClick(int index)
{
    switch (index) {
    case kButtonNew: CommandNew(); break;
    case kButtonOpen: CommandOpen(); break;
    // Save has no flow of its own: it saves the definition under a name the user chooses.
    case kButtonSave: CommandSaveDefinitionAs(); break;
    case kButtonGenerate: CommandGenerate(); break;
    case kButtonConverter: CommandConverter(); break;
    case kButtonOptions: CommandOptions(); break;
    case kButtonHelp: CommandAbout(); break;
    default: break;
    }
}

void frmMain::ctbMain_ButtonDropDown(int index)
{
    const QPoint at = toolBar_->dropDownPosition(index);
    saveMenu_->showAt(at, saveMenu_->indexForKey(QStringLiteral("mnuSaveDefinitionAs")));
}

void frmMain::m_cSaveMenu_Click(int itemNumber)
{
    switch (itemNumber) {
    case kSaveDefinitionAs: CommandSaveDefinitionAs(); break;
    case kSaveXmlAs: CommandSaveXMLAs(); break;
    case kSaveDatAs: CommandSaveDATAs(); break;
    default: break;
    }
}

// Each item calls the handler of its toolbar button or save-menu item, so both behave alike.
void frmMain::m_cMenu_Click(int itemNumber)
{
    switch (itemNumber) {
    case kMenuNew: ctbMain_ButtonClick(kButtonNew); break;
    case kMenuOpen: ctbMain_ButtonClick(kButtonOpen); break;
    case kMenuSaveDefinition: ctbMain_ButtonClick(kButtonSave); break;
    case kMenuGenerate: ctbMain_ButtonClick(kButtonGenerate); break;
    case kMenuConverter: ctbMain_ButtonClick(kButtonConverter); break;
    case kMenuOptions: ctbMain_ButtonClick(kButtonOptions); break;
    case kMenuAbout: ctbMain_ButtonClick(kButtonHelp); break;
    case kMenuSaveDefinitionAs: m_cSaveMenu_Click(kSaveDefinitionAs); break;
    case kMenuSaveXmlAs: m_cSaveMenu_Click(kSaveXmlAs); break;
    case kMenuSaveDatAs: m_cSaveMenu_Click(kSaveDatAs); break;
    case kMenuExit: close(); break;
    default: break;
    }
}

void frmMain::CommandNew()
{
    RunNew(CommandTargetOf(*this));
}

void frmMain::CommandOpen()
{
    RunOpen(CommandTargetOf(*this));
}

void frmMain::CommandSaveDefinitionAs()
{
    RunSaveDefinitionAs(CommandTargetOf(*this));
}

void frmMain::CommandSaveXMLAs()
{
    RunSaveXMLAs(CommandTargetOf(*this));
}

void frmMain::CommandSaveDATAs()
{
    RunSaveDATAs(CommandTargetOf(*this));
}

void frmMain::CommandGenerate()
{
    RunGenerate(CommandTargetOf(*this));
}

void frmMain::CommandConverter()
{
    if (converterCommand_)
        converterCommand_();
}

void frmMain::CommandOptions()
{
    RunOptions(this, programFolder_, placement_);
}

void frmMain::CommandAbout()
{
    RunAbout(programFolder_);
}

} // namespace editor
