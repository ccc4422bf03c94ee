// The converter window's export: the numbered views of the opened shape, one bitmap per frame.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <exception>
#include <thread>

#include "app/converter/converter_window.h"
#include "app/converter/export_sequence.h"
#include "app/converter/run_time_errors.h"
#include "app/converter/ts_view.h"
#include "viewport/screenshot/screenshot_number.h"

namespace converter {
namespace {

// The hourglass for the whole program while it lives.
class ProgramWaitCursor {
public:
    ProgramWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~ProgramWaitCursor() { QApplication::restoreOverrideCursor(); }
    ProgramWaitCursor(const ProgramWaitCursor&) = delete;
    ProgramWaitCursor& operator=(const ProgramWaitCursor&) = delete;
};

// Blocks for the pause and no more: a plain sleep of 100 ms overshoots by a millisecond or two on a
// busy machine, which adds up over a hundred frames.
void Pause(std::chrono::milliseconds pause)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + pause;
    constexpr auto kMargin = std::chrono::milliseconds(2);
    if (pause > kMargin)
        std::this_thread::sleep_for(pause - kMargin);
    while (Clock::now() < end)
        std::this_thread::sleep_for(std::chrono::microseconds(100));
}

} // namespace

void frmMSTS2Tarnwick::ExportGraphics()
{
    if (shapeName_.isEmpty() || exporting_)
        return;
    ProgramWaitCursor hourglass;
    const QString folder = services_.getDefaultGraphicsFolder() + shapeName_;
    // An existing folder is no error, and a missing one only means the bitmaps are not written.
    QDir().mkdir(folder);
    tmrDisplay_->stop();

    // While the export lets events through, the sliders are its own.
    exporting_ = true;
    ownerClosed_ = false;
    const QPointer<QWidget> focused = focusWidget();
    SetSlidersEnabled(false);
    const std::vector<ExportFrame>& frames = optLocomotive_->isChecked() ? LocomotiveFrames() : WagonFrames();
    for (const ExportFrame& frame : frames) {
        PoseFrame(frame.elevation, frame.rotation);
        Snapshot(frame.number);
        // The program is ending: the frames taken so far are whole, the rest are not made.
        if (ownerClosed_)
            break;
    }
    PoseFrame(0, 0);
    SetSlidersEnabled(true);
    // Disabling the sliders took the keyboard focus from the one that had it.
    if (focused)
        focused->setFocus();
    exporting_ = false;

    if (ownerClosed_)
        close();
    else
        tmrDisplay_->start();
}

void frmMSTS2Tarnwick::PoseFrame(int16_t elevation, int16_t rotation)
{
    // Every frame is posed from its own values, whatever the sliders held before, so the sliders'
    // handlers are kept out of it.
    {
        const QSignalBlocker blockElevation(hsbViewElevation_);
        const QSignalBlocker blockRotation(hsbRotation_);
        hsbViewElevation_->setValue(elevation);
        hsbRotation_->setValue(rotation);
    }
    ApplySliderPose();
}

void frmMSTS2Tarnwick::Snapshot(int16_t photoNumber)
{
    const QString folder = ExportFolder(services_.getDefaultGraphicsFolder(), shapeName_);
    // A failure up to the pause ends this frame without saving it.
    try {
        QCoreApplication::processEvents();
        viewer_->setScreenshotLocation(folder);
        orbicam::storeScreenshotNumber(photoNumber);
        if (!view_)
            return;
        view_->ShowModels(TSView::kAllGroups);
        Pause(snapshotPause_);
    } catch (const std::exception&) {
        return;
    }
    Attempt([&] { QFile::remove(folder + FrameFileName(photoNumber)); });
    Attempt([&] { viewer_->saveImage(); });
}

void frmMSTS2Tarnwick::SetSlidersEnabled(bool enabled)
{
    for (QScrollBar* slider : {hsbDistance_, hsbYOffset_, hsbRotation_, hsbViewElevation_})
        slider->setEnabled(enabled);
}

} // namespace converter
