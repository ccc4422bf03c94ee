// The converter window's commands: tool bar, menu, Open, the measuring tool and Help.
#include <QDir>
#include <algorithm>
#include <exception>

#include "app/converter/converter_window.h"
#include "app/converter/measuring_tool.h"
#include "app/converter/shape_name.h"
#include "app/converter/ts_view.h"
#include "platform/component/component_error.h"
#include "platform/prompts.h"

namespace converter {
namespace {

enum Button : int { kButtonOpen = 0, kButtonExport = 1, kButtonMeasuringTool = 3, kButtonHelp = 5 };
enum MenuItemNumber : int { kMenuOpen = 2, kMenuExport = 4, kMenuExit = 6, kMenuMeasuringTool = 8, kMenuAbout = 10 };

const QString kOpenFilter = QStringLiteral("MSTS file (*.s)|*.s");
const QString kOpenTitle = QStringLiteral("Open file");
const QString kNoViewport = QStringLiteral("The viewport cannot show the shape: %1");
constexpr unsigned kOpenFlags = platform::OFN_CREATEPROMPT | platform::OFN_EXPLORER |
                                platform::OFN_NODEREFERENCELINKS | platform::OFN_LONGNAMES;

QString FolderOf(const QString& path)
{
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QDir::separator()));
    return path.left(cut + 1);
}

} // namespace

void frmMSTS2Tarnwick::ctbMSTS_ButtonClick(int index)
{
    switch (index) {
    case kButtonOpen: CommandOpen(); break;
    case kButtonExport: ExportGraphics(); break;
    case kButtonMeasuringTool: CommandMeasuringTool(); break;
    case kButtonHelp: CommandHelp(); break;
    default: break;
    }
}

void frmMSTS2Tarnwick::m_cMenuMSTS_Click(int itemNumber)
{
    switch (itemNumber) {
    case kMenuOpen: ctbMSTS_ButtonClick(kButtonOpen); break;
    case kMenuExport: ctbMSTS_ButtonClick(kButtonExport); break;
    case kMenuExit: close(); break;
    case kMenuMeasuringTool: ctbMSTS_ButtonClick(kButtonMeasuringTool); break;
    case kMenuAbout: ctbMSTS_ButtonClick(kButtonHelp); break;
    default: break;
    }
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

    const QString previousFile = strCurrentMSTSOutputFile;
    const QString previousName = shapeName_;
    strCurrentMSTSOutputFile = record.fileName;
    shapeName_ = ShapeNameOf(record.fileTitle);
    try {
        LoadShape();
    } catch (const std::exception& error) {
        // Without a device there is nothing to show: the Open is given up and the window stays as
        // it was, apart from the scene, which has no device to draw on either.
        view_.reset();
        strCurrentMSTSOutputFile = previousFile;
        shapeName_ = previousName;
        const auto* component = dynamic_cast<const platform::component::ComponentError*>(&error);
        platform::MsgBox(this, kNoViewport.arg(component ? component->description() : QString::fromLocal8Bit(error.what())),
                         platform::vbExclamation);
        return;
    }
    ResetSliders();
    services_.setMSTSFolder(FolderOf(strCurrentMSTSOutputFile));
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
    if (services_.showAbout)
        services_.showAbout(this);
}

} // namespace converter
