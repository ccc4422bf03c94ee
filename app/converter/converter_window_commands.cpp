// The converter window's commands: the menu and tool-bar rows with the routine each runs, Open,
// the measuring tool, Help and Exit.
#include <QDir>
#include <algorithm>
#include <exception>
#include <iterator>

#include "app/converter/converter_window.h"
#include "app/converter/measuring_tool.h"
#include "app/converter/run_time_errors.h"
#include "app/converter/shape_name.h"
#include "app/converter/ts_view.h"
#include "platform/gui/controls/bar_tables.h"
#include "platform/gui/controls/popup_menu.h"
#include "platform/gui/controls/tool_bar.h"
#include "platform/prompts.h"

namespace converter {

// A friend of the window, so that its rows may name the window's private routines.
struct CommandRows {
    using Routine = void (frmMSTS2Tarnwick::*)();
    struct MenuRow {
        platform::MenuItemSpec item;
        Routine run; // nullptr: the item does nothing
    };
    struct ToolRow {
        platform::ToolButtonSpec button;
        Routine run;
    };
    // Item numbers follow from the order: 1 to 10.
    static const MenuRow kMenu[10];
    // Button indexes 0 to 5, separators included.
    static const ToolRow kToolBar[6];

    // The routine of row `position` (from 0), or nullptr when there is no such row.
    template <class Row, size_t N>
    static Routine RoutineAt(const Row (&rows)[N], int position)
    {
        return position >= 0 && size_t(position) < N ? rows[position].run : nullptr;
    }
};

namespace {

using platform::kNoImage, platform::kImageOpen, platform::kImageSave, platform::kImageLocomotive, platform::kImageHelp;
using Window = frmMSTS2Tarnwick;

} // namespace

const CommandRows::MenuRow CommandRows::kMenu[] = {
    {{"&File", "mnuFileTOP", 0, kNoImage}, nullptr},
    {{"Open...", "mnuFileOpen", 1, kImageOpen}, &Window::CommandOpen},
    {{"-", "mnuFile(0)", 1, kNoImage}, nullptr},
    {{"Export...", "mnuFileExport", 1, kImageSave}, &Window::ExportGraphics},
    {{"-", "mnuFile(1)", 1, kNoImage}, nullptr},
    {{"Exit\tAlt+F4", "mnuFileExit", 1, kNoImage}, &Window::CommandExit},
    {{"&Tools", "mnuToolsTOP", 0, kNoImage}, nullptr},
    {{"Measuring tool", "mnuToolsMeasuringtool", 7, kImageLocomotive}, &Window::CommandMeasuringTool},
    {{"&Help", "mnuHelpTOP", 0, kNoImage}, nullptr},
    {{"About...", "mnuHelpAbout", 9, kImageHelp}, &Window::CommandHelp},
};

const CommandRows::ToolRow CommandRows::kToolBar[] = {
    {{"Open", "open", kImageOpen, "Open", platform::ToolBar::AutoSize}, &Window::CommandOpen},
    {{"Export", "export", kImageSave, "Export", platform::ToolBar::AutoSize}, &Window::ExportGraphics},
    {{"", "", kNoImage, "", platform::ToolBar::Separator}, nullptr},
    {{"Measuring tool", "measuringtool", kImageLocomotive, "Measuring tool", platform::ToolBar::AutoSize},
     &Window::CommandMeasuringTool},
    {{"", "", kNoImage, "", platform::ToolBar::Separator}, nullptr},
    {{"Help", "help", kImageHelp, "Help", platform::ToolBar::AutoSize}, &Window::CommandHelp},
};

namespace {

const QString kOpenFilter = QStringLiteral("MSTS file (*.s)|*.s");
const QString kOpenTitle = QStringLiteral("Open file");
const QString kNoViewport = QStringLiteral("The viewport cannot show the shape: %1");
constexpr unsigned kOpenFlags = platform::OFN_CREATEPROMPT | platform::OFN_EXPLORER |
                                platform::OFN_NODEREFERENCELINKS | platform::OFN_LONGNAMES;
constexpr int kToolButtonImageSize = 16;

QString FolderOf(const QString& path)
{
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QDir::separator()));
    return path.left(cut + 1);
}

} // namespace

void frmMSTS2Tarnwick::CreateMenus()
{
    menu_ = std::make_unique<platform::PopupMenu>(this);
    menu_->setObjectName(QStringLiteral("m_cMenuMSTS"));
    menu_->setImageList(&images_);
    for (const CommandRows::MenuRow& row : CommandRows::kMenu)
        platform::AddMenuItems(*menu_, &row.item, 1);
    connect(menu_.get(), &platform::PopupMenu::click, this, &frmMSTS2Tarnwick::m_cMenuMSTS_Click);
}

void frmMSTS2Tarnwick::FillToolBar()
{
    toolBar_->setImageList(&images_, kToolButtonImageSize);
    for (const CommandRows::ToolRow& row : CommandRows::kToolBar)
        platform::AddToolButtons(*toolBar_, &row.button, 1);
    connect(toolBar_, &platform::ToolBar::buttonClick, this, &frmMSTS2Tarnwick::ctbMSTS_ButtonClick);
}

void frmMSTS2Tarnwick::ctbMSTS_ButtonClick(int index)
{
    if (CommandRows::Routine run = CommandRows::RoutineAt(CommandRows::kToolBar, index))
        (this->*run)();
}

void frmMSTS2Tarnwick::m_cMenuMSTS_Click(int itemNumber)
{
    if (CommandRows::Routine run = CommandRows::RoutineAt(CommandRows::kMenu, itemNumber - 1))
        (this->*run)();
}

void frmMSTS2Tarnwick::CommandOpen()
{
    // Opening a shape in the middle of an export would change what the remaining frames show.
    if (exporting_)
        return;
    platform::FileDialogRecord& record = services_.fileDialog();
    record.filter = kOpenFilter;
    record.initialDir = services_.getMSTSFolder();
    record.fileName.clear();
    record.fileTitle.clear();
    record.defaultExt = QStringLiteral("s");
    record.title = kOpenTitle;
    record.flags = kOpenFlags;
    record.thumbnailHook = false;
    if (!platform::prompts().fileDialog(this, record, false))
        return;

    const QString previousFile = strCurrentMSTSOutputFile_;
    const QString previousName = shapeName_;
    strCurrentMSTSOutputFile_ = record.fileName;
    shapeName_ = ShapeNameOf(record.fileTitle);
    try {
        LoadShape();
    } catch (const std::exception& error) {
        // Without a device there is nothing to show: the Open is given up and the window stays as
        // it was, apart from the scene, which has no device to draw on either.
        view_.reset();
        strCurrentMSTSOutputFile_ = previousFile;
        shapeName_ = previousName;
        platform::MsgBox(this, kNoViewport.arg(ErrorDescription(error)), platform::vbExclamation);
        return;
    }
    ResetSliders();
    services_.setMSTSFolder(FolderOf(strCurrentMSTSOutputFile_));
}

void frmMSTS2Tarnwick::CommandMeasuringTool()
{
    if (exporting_)
        return;
    frmGrid::showFor(this);
}

frmGrid* frmMSTS2Tarnwick::measuringTool() const { return frmGrid::instance(); }

void frmMSTS2Tarnwick::CommandHelp()
{
    // The About window is modal and would hold the export until it was closed.
    if (exporting_)
        return;
    if (services_.showAbout)
        services_.showAbout(this);
}

void frmMSTS2Tarnwick::CommandExit() { close(); }

} // namespace converter
