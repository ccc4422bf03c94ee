#include "app/editor/main_window.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>

#include "platform/gui/window_design.h"
#include "app/editor/field_binding.h"
#include "app/vehicle/settings_file.h"
#include "platform/gui/controls/list_bar.h"
#include "platform/gui/controls/popup_menu.h"
#include "platform/gui/controls/rich_edit.h"
#include "platform/gui/os_version.h"
#include "platform/gui/shell.h"

namespace editor {
namespace {

// Whether a window of the program other than `self` and what it owns is still open.
bool OtherWindowOpen(const QWidget* self)
{
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        if (w == self || self->isAncestorOf(w) || !w->isVisible())
            continue;
        if (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog)
            return true;
    }
    return false;
}

} // namespace

QString MainWindowCaption(const QString& description, const platform::ProgramVersion& version)
{
    return description + QStringLiteral(" - ") + platform::VersionText(version);
}

frmMain::frmMain(const QString& programFolder, QWidget* parent, platform::DocumentOpener& documents,
                 platform::WindowPlacement& placement)
    : QWidget(parent), programFolder_(programFolder), documents_(documents), placement_(placement)
{
    setFont(platform::DesignFont());
    Form_Initialize();
    BuildFrame();
    BuildPages();
    ConnectFrameHandlers();
    ConnectFieldReactions();
    ConnectButtons();
    Form_Load();
}

frmMain::~frmMain() { Form_Terminate(); }

frmMain& frmMain::instance()
{
    static QPointer<frmMain> window;
    if (!window) {
        window = new frmMain(platform::ProgramFolder());
        // Widgets must go before the application object does.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, window, &QObject::deleteLater);
    }
    return *window;
}

void frmMain::Form_Initialize()
{
    // The common controls need no registration here; whether balloons can be shown is decided once.
    platform::setIsXP(platform::IsWindowsXPOrLater());
}

void frmMain::Form_Load()
{
    BuildMainMenu();
    BuildSaveMenu();
    FillFrame();
    // The pages and sub-panels are plain panels without a border already.
    LoadSettings(programFolder_);
    NewVehicle();
    setWindowTitle(MainWindowCaption(platform::ProgramDescription(), platform::ProgramFileVersion()));
    for (QComboBox* list : findChildren<QComboBox*>())
        platform::MakeComboEditReadOnly(list);
}

void frmMain::Form_Terminate()
{
    // A fault in the last moments of the process should not end in a crash report.
    if (!OtherWindowOpen(this))
        platform::SuppressCrashDialog();
}

QWidget* frmMain::fieldControl(const QString& name, int index) const { return controls_.find(name, index); }

QWidget* frmMain::page(int item) const
{
    return item >= 1 && item <= kPageCount ? pages_[item - 1] : nullptr;
}

void frmMain::BuildPages()
{
    binder_ = new FieldBinder(definition_, this);
    PageBuilder build(*binder_, controls_);
    const char* names[kPageCount] = {"picGeneral", "picGSC", "picSounds", "picCargo", "picXML"};
    void (*fill[kPageCount])(QWidget*, PageBuilder&) = {BuildMainPage, BuildGraphicsPage, BuildSoundsPage,
                                                         BuildCargoPage, BuildXmlPage};
    for (int k = 0; k < kPageCount; ++k) {
        pages_[k] = build.panel(this, QLatin1String(names[k]), kNoIndex, QRect(1320, 1080, 10395, 6180));
        fill[k](pages_[k], build);
        // Only the Main page shows at first.
        pages_[k]->setVisible(k == 0);
    }
    spriteBar_ = controls_.get<platform::ListBar>("lbSprites");
    partBar_ = controls_.get<platform::ListBar>("lbVehParts");
    slotBar_ = controls_.get<platform::ListBar>("lbCargoSlots");
    xmlBox_ = controls_.get<platform::RichEdit>("rtbXML");
    for (int k = 0; k < kArraySize; ++k) {
        spritePanels_[k] = controls_.find("picSprite", k);
        partPanels_[k] = controls_.find("picVehiclePart", k);
        slotPanels_[k] = controls_.find("picCargoSlot", k);
    }
}

} // namespace editor
