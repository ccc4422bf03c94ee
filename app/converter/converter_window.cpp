// The converter window's design, its bars and status panels, the preview timer and unloading.
#include "app/converter/converter_window.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <iterator>

#include "app/converter/camera_pose.h"
#include "app/converter/status_texts.h"
#include "app/converter/ts_view.h"
#include "platform/gui/controls/bar_tables.h"
#include "platform/gui/controls/popup_menu.h"
#include "platform/gui/controls/rebar.h"
#include "platform/gui/controls/status_bar.h"
#include "platform/gui/controls/tool_bar.h"
#include "platform/gui/window_design.h"

namespace converter {
namespace {

using platform::DesignFont;
using platform::kNoImage;
using platform::TwipsRect;

// The image list's keys, in the order of the program's icons.
const char* const kImageKeys[] = {"new",  "open",  "save",  "generate",  "options", "help", "xml",
                                  "loco", "help1", "help2", "graphics1", "sound1",  "dat"};
static_assert(std::size(kImageKeys) == platform::kMainImageCount, "a key for each icon");

const platform::StatusPanelSpec kStatusPanels[] = {
    {"x", platform::StatusBar::Text, "Width:", kNoImage, 115},
    {"y", platform::StatusBar::Text, "Height:", kNoImage, 120},
    {"rotation", platform::StatusBar::Text, "Angle:", kNoImage, 75},
    {"elevation", platform::StatusBar::Text, "Elev.:", kNoImage, 60},
    {"distance", platform::StatusBar::Text, "Dist.:", kNoImage, 60},
    {"yoffset", platform::StatusBar::Text, "Y Ofs.:", kNoImage, 70},
    {"caps", platform::StatusBar::CapsLock, "", kNoImage, 70},
    {"num", platform::StatusBar::NumLock, "", kNoImage, 70},
    {"buffer", platform::StatusBar::Text, "", kNoImage, 20},
};

struct SliderDesign {
    int minimum, maximum, smallChange, largeChange, value;
};

// A horizontal scroll bar with the keys of the system's scroll bars: Left, Up and Page Up move
// towards the left end, where the value is smallest; Right, Down and Page Down towards the right.
// Qt ties Left and Right to the same switch as the vertical keys, so no setting gives all of them.
class HorizontalSlider : public QScrollBar {
public:
    explicit HorizontalSlider(QWidget* parent) : QScrollBar(Qt::Horizontal, parent)
    {
        // Left and Right, Home and End as they should be; the vertical keys are turned below.
        setInvertedControls(false);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        SliderAction action = SliderNoAction;
        switch (event->key()) {
        case Qt::Key_Up: action = SliderSingleStepSub; break;
        case Qt::Key_Down: action = SliderSingleStepAdd; break;
        case Qt::Key_PageUp: action = SliderPageStepSub; break;
        case Qt::Key_PageDown: action = SliderPageStepAdd; break;
        default: QScrollBar::keyPressEvent(event); return;
        }
        triggerAction(action);
        event->accept();
    }
};

QScrollBar* MakeSlider(QWidget* frame, const char* name, const QRect& twips, const SliderDesign& design)
{
    auto* slider = new HorizontalSlider(frame);
    slider->setObjectName(QLatin1String(name));
    slider->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    slider->setRange(design.minimum, design.maximum);
    slider->setSingleStep(design.smallChange);
    slider->setPageStep(design.largeChange);
    slider->setValue(design.value);
    // A scroll bar takes no focus of its own; these are controls the keyboard must reach.
    slider->setFocusPolicy(Qt::StrongFocus);
    // The style paints a scroll bar's every pixel, so a slider that moves at every exported frame
    // repaints alone, not its frame and the window beneath. Polishing first: the style's polish
    // would clear the attribute again.
    slider->ensurePolished();
    slider->setAttribute(Qt::WA_OpaquePaintEvent);
    return slider;
}

QLabel* MakeLabel(QWidget* frame, const char* name, const char* caption, const QRect& twips)
{
    auto* label = new QLabel(QLatin1String(caption), frame);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    return label;
}

QGroupBox* MakeFrame(QWidget* window, const char* name, const char* caption, const QRect& twips)
{
    auto* frame = new QGroupBox(QLatin1String(caption), window);
    frame->setObjectName(QLatin1String(name));
    frame->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    return frame;
}

// A dialog-type window, so that the window system treats it as owned: it stays above its owner,
// has no task-bar entry of its own, and does not keep the program alive once the owner has closed.
constexpr Qt::WindowFlags kWindowFlags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                         Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                         Qt::WindowCloseButtonHint;
constexpr int kIconSize = 32;

} // namespace

frmMSTS2Tarnwick::frmMSTS2Tarnwick(QWidget* owner, ConverterServices services, ViewerFactory makeViewer,
                                   ModelFactory makeModel, std::chrono::milliseconds snapshotPause)
    : QWidget(owner, kWindowFlags), services_(std::move(services)), makeViewer_(std::move(makeViewer)),
      makeModel_(std::move(makeModel)), snapshotPause_(snapshotPause)
{
    setObjectName(QStringLiteral("frmMSTS2Tarnwick"));
    setFont(DesignFont());
    BuildFrame();
    ConnectHandlers();
    InitialiseBars();
}

frmMSTS2Tarnwick::~frmMSTS2Tarnwick() { Form_Unload(); }

void frmMSTS2Tarnwick::BuildFrame()
{
    setWindowTitle(QStringLiteral("MSTS2Tarnwick"));
    setFixedSize(kClientWidth, kClientHeight);

    const platform::ImageList icons = platform::MainImageList();
    for (int k = 0; k < icons.count(); ++k)
        images_.add(icons.icon(k), QLatin1String(kImageKeys[k]));
    setWindowIcon(QIcon(images_.icon(platform::kImageLocomotive).pixmap(kIconSize)));

    reBar_ = new platform::ReBar(this);
    reBar_->setObjectName(QStringLiteral("cReBarMSTS"));
    reBar_->setGeometry(0, 0, kClientWidth, platform::TwipsToPixels(960));
    menuBar_ = new QMenuBar(reBar_);
    menuBar_->setObjectName(QStringLiteral("ctbMenu"));
    toolBar_ = new platform::ToolBar(reBar_);
    toolBar_->setObjectName(QStringLiteral("ctbMSTS"));

    fraViewer_ = MakeFrame(this, "fraViewer", "MSTS Shape:", QRect(120, 960, 2655, 2895));
    viewer_ = makeViewer_(fraViewer_);
    if (QWidget* control = viewer_->widget()) {
        control->setObjectName(QStringLiteral("sfcViewer"));
        control->setGeometry(TwipsRect(120, 360, 2400, 2400));
    }

    QGroupBox* camera = MakeFrame(this, "fraCamera", "Camera options", QRect(2880, 960, 5895, 1335));
    MakeLabel(camera, "Label1", "Distance:", QRect(120, 360, 735, 255));
    hsbDistance_ =
        MakeSlider(camera, "hsbDistance", QRect(960, 360, 4815, 255), {200, 600, 1, 10, kStartDistanceTenths});
    MakeLabel(camera, "Label2", "Y Offset:", QRect(120, 720, 735, 255));
    hsbYOffset_ = MakeSlider(camera, "hsbYOffset", QRect(960, 720, 4815, 255), {-50, 50, 1, 1, 0});

    QGroupBox* shape = MakeFrame(this, "fraShape", "View shape", QRect(2880, 2400, 5895, 1455));
    MakeLabel(shape, "Label3", "Rotation:", QRect(120, 360, 735, 255));
    hsbRotation_ = MakeSlider(shape, "hsbRotation", QRect(960, 360, 4815, 255), {0, 63, 1, 8, 0});
    MakeLabel(shape, "Label4", "Elevation:", QRect(120, 720, 735, 255));
    hsbViewElevation_ = MakeSlider(shape, "hsbViewElevation", QRect(960, 720, 4815, 255), {-2, 2, 1, 1, 0});

    QGroupBox* options = MakeFrame(this, "fraOptions", "Options", QRect(120, 3960, 8655, 855));
    auto* picture = new QWidget(options);
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->setGeometry(TwipsRect(120, 360, 4455, 375));
    optLocomotive_ = new QRadioButton(QStringLiteral("Locomotive"), picture);
    optLocomotive_->setObjectName(QStringLiteral("optVehicleOption0"));
    optLocomotive_->setGeometry(TwipsRect(0, 0, 1335, 255));
    optLocomotive_->setChecked(true);
    optWagon_ = new QRadioButton(QStringLiteral("Wagon"), picture);
    optWagon_->setObjectName(QStringLiteral("optVehicleOption1"));
    optWagon_->setGeometry(TwipsRect(1440, 0, 1095, 255));

    tmrDisplay_ = new QTimer(this);
    tmrDisplay_->setObjectName(QStringLiteral("tmrDisplay"));
    tmrDisplay_->setInterval(100);
    tmrDisplay_->start();

    statusBar_ = new platform::StatusBar(this);
    statusBar_->setObjectName(QStringLiteral("vbalsbMSTS"));
    statusBar_->setGeometry(TwipsRect(0, 4935, 8895, 375));

    QWidget* order[] = {viewer_->widget(), hsbDistance_, hsbYOffset_,  hsbRotation_,
                        hsbViewElevation_,  optLocomotive_, optWagon_};
    for (size_t k = 1; k < std::size(order); ++k)
        if (order[k - 1])
            setTabOrder(order[k - 1], order[k]);
}

void frmMSTS2Tarnwick::InitialiseBars()
{
    CreateMenus();
    menu_->buildMenuBar(menuBar_);
    FillToolBar();

    platform::AddMenuAndToolBands(*reBar_, menuBar_, toolBar_);

    statusBar_->setImageList(&images_);
    platform::AddStatusPanels(*statusBar_, kStatusPanels);
    // The panels ask for more than the window is wide: they keep their widths and the last ones run
    // past the window's edge, rather than the first being squeezed to nothing.
    statusBar_->resize(std::max(kClientWidth, statusBar_->sizeHint().width()), statusBar_->height());

    UpdateStatusbar();
}

void frmMSTS2Tarnwick::ConnectHandlers()
{
    connect(tmrDisplay_, &QTimer::timeout, this, &frmMSTS2Tarnwick::tmrDisplay_Timer);
    // A scroll bar reports every change of its value, dragging included, so one handler serves
    // both the change and the scroll of each slider.
    connect(hsbDistance_, &QScrollBar::valueChanged, this, &frmMSTS2Tarnwick::hsbDistance_Change);
    connect(hsbYOffset_, &QScrollBar::valueChanged, this, &frmMSTS2Tarnwick::hsbYOffset_Change);
    connect(hsbRotation_, &QScrollBar::valueChanged, this, &frmMSTS2Tarnwick::hsbRotation_Change);
    connect(hsbViewElevation_, &QScrollBar::valueChanged, this, &frmMSTS2Tarnwick::hsbViewElevation_Change);
}

QWidget* frmMSTS2Tarnwick::sfcViewer() const { return viewer_ ? viewer_->widget() : nullptr; }

QRadioButton* frmMSTS2Tarnwick::optVehicleOption(int index) const
{
    return index == 0 ? optLocomotive_ : index == 1 ? optWagon_ : nullptr;
}

void frmMSTS2Tarnwick::UpdateStatusbar()
{
    const QWidget* control = sfcViewer();
    const int widthTwips = control ? platform::PixelsToTwips(control->width()) : 0;
    const int heightTwips = control ? platform::PixelsToTwips(control->height()) : 0;
    statusBar_->setPanelText(QStringLiteral("x"), SizePanelText(QStringLiteral("Width:"), widthTwips));
    statusBar_->setPanelText(QStringLiteral("y"), SizePanelText(QStringLiteral("Height:"), heightTwips));
    statusBar_->setPanelText(QStringLiteral("rotation"), AnglePanelText(shapeRotation_));
    statusBar_->setPanelText(QStringLiteral("elevation"), ElevationPanelText(viewElevation_));
    statusBar_->setPanelText(QStringLiteral("distance"), ValuePanelText(QStringLiteral("Dist.:"), cameraDistance_));
    statusBar_->setPanelText(QStringLiteral("yoffset"),
                             ValuePanelText(QStringLiteral("Y Ofs.:"), cameraHeightOffset_));
}

void frmMSTS2Tarnwick::RefreshStatusbar() { UpdateStatusbar(); }

void frmMSTS2Tarnwick::tmrDisplay_Timer()
{
    if (view_)
        view_->ShowModels(TSView::kAllGroups);
}

void frmMSTS2Tarnwick::closeEvent(QCloseEvent* event)
{
    // The export lets events through between its frames, and the window stays while it runs. The
    // user closing the window is ignored; its owner having closed means the program is ending, so
    // the export stops after the frame it is taking and then closes the window.
    if (exporting_) {
        event->ignore();
        if (parentWidget() && !parentWidget()->isVisible())
            ownerClosed_ = true;
        return;
    }
    Form_Unload();
    QWidget::closeEvent(event);
}

void frmMSTS2Tarnwick::Form_Unload()
{
    tmrDisplay_->stop();
    try {
        view_.reset();
    } catch (...) {
    }
}

} // namespace converter
