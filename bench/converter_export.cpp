// A full locomotive export of a real shape through the converter window: 136 frames, each drawn,
// paused for 100 ms and saved as a bitmap. The pauses alone take 13.6 s; the counters, and the
// last line, tell how far above that floor the export runs (aim: at most 1.02 times, about 2 ms a
// frame for drawing, reading back once and writing). The same frames are then taken without saving,
// which tells how much of that is the saving and how much the drawing and the window around it.
//
// Run it where the program can open a window with OpenGL, e.g. under
//     xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bench_converter_export
// It needs the shared simulator files beside the repository (or a shape path as argument).
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "app/converter/canvas_ports.h"
#include "bench/bench_testdata.h"
#include "app/converter/converter_window.h"
#include "app/converter/export_sequence.h"
#include "app/converter/ts_view.h"
#include "bench/one_file_prompts.h"
#include "platform/prompts.h"
#include "platform/settings_store.h"

namespace {

constexpr double kFloorSeconds = 136 * 0.1;

QString g_shape;
double g_seconds = 0;
double g_unsavedSeconds = 0;

QString FindSharedShape()
{
    const QString shape = SharedMstsPath(QStringLiteral("ATSF804/ATSF804.s"));
    return QFileInfo::exists(shape) ? shape : QString();
}

bool WaitUntilExposed(QWidget& window)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (window.windowHandle() && window.windowHandle()->isExposed())
            return true;
    }
    return false;
}

// The converter window with the shared shape opened, its settings store and graphics folder in a
// temporary folder; ready() is false, with the reason given to the state, when that failed.
class OpenedShape {
public:
    explicit OpenedShape(benchmark::State& state)
    {
        if (g_shape.isEmpty() || !QFileInfo::exists(g_shape)) {
            state.SkipWithError("the shape is not there");
            return;
        }
        qputenv(platform::kSettingsStoreVariable, dir_.filePath(QStringLiteral("store.txt")).toLocal8Bit());
        graphics_ = dir_.path() + QDir::separator();
        services_.getMSTSFolder = [] { return QString(); };
        services_.setMSTSFolder = [](const QString&) {};
        services_.getDefaultGraphicsFolder = [this] { return graphics_; };
        services_.fileDialog = [this]() -> platform::FileDialogRecord& { return record_; };
        services_.showAbout = [](QWidget*) {};
        previous_ = platform::setPrompts(&prompts_);
        window_ = std::make_unique<converter::frmMSTS2Tarnwick>(nullptr, services_, converter::MakeCanvasViewer,
                                                                converter::MakeShapeModel, converter::kSnapshotPause);
        window_->show();
        if (WaitUntilExposed(*window_))
            window_->ctbMSTS_ButtonClick(0);
        ready_ = window_->view() && window_->view()->ModelCount() == 1;
        if (!ready_)
            state.SkipWithError("the window did not show the shape");
    }
    ~OpenedShape()
    {
        window_.reset();
        for (const QString& message : prompts_.messages) // nothing may ask
            qWarning("unexpected message: %s", qPrintable(message));
        if (previous_)
            platform::setPrompts(previous_);
        qunsetenv(platform::kSettingsStoreVariable);
    }
    OpenedShape(const OpenedShape&) = delete;
    OpenedShape& operator=(const OpenedShape&) = delete;

    bool ready() const { return ready_; }
    converter::frmMSTS2Tarnwick& window() { return *window_; }

private:
    QTemporaryDir dir_;
    QString graphics_;
    platform::FileDialogRecord record_;
    converter::ConverterServices services_;
    OneFilePrompts prompts_{g_shape};
    platform::Prompts* previous_ = nullptr;
    std::unique_ptr<converter::frmMSTS2Tarnwick> window_;
    bool ready_ = false;
};

void BM_LocomotiveExport(benchmark::State& state)
{
    OpenedShape opened(state);
    if (!opened.ready())
        return;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        opened.window().ExportGraphics();
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
    }
    g_seconds = seconds;
    state.counters["floor_s"] = kFloorSeconds;
    state.counters["x_floor"] = seconds / kFloorSeconds;
    state.counters["ms_per_frame_above_pause"] = (seconds - kFloorSeconds) / 136 * 1000;
}
BENCHMARK(BM_LocomotiveExport)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// The export's frames without saving anything: the sliders set (their handlers pose the shape), the
// events let through, the frame drawn and presented, then the pause, which is not counted. What a
// frame costs here is the least any saving of the frames could bring the export down to.
void BM_LocomotiveFramesWithoutSaving(benchmark::State& state)
{
    OpenedShape opened(state);
    if (!opened.ready())
        return;
    auto* elevation = opened.window().findChild<QScrollBar*>(QStringLiteral("hsbViewElevation"));
    auto* rotation = opened.window().findChild<QScrollBar*>(QStringLiteral("hsbRotation"));
    if (!elevation || !rotation) {
        state.SkipWithError("the sliders are not there");
        return;
    }
    // As during an export: the sliders are disabled and the preview timer draws nothing between.
    const auto sliders = opened.window().findChildren<QScrollBar*>();
    for (QScrollBar* slider : sliders)
        slider->setEnabled(false);
    auto* timer = opened.window().findChild<QTimer*>(QStringLiteral("tmrDisplay"));
    if (timer)
        timer->stop();
    const std::vector<converter::ExportFrame>& frames = converter::LocomotiveFrames();
    double seconds = 0;
    for (auto _ : state) {
        std::chrono::duration<double> work{};
        for (const converter::ExportFrame& frame : frames) {
            const auto start = std::chrono::steady_clock::now();
            elevation->setValue(frame.elevation);
            rotation->setValue(frame.rotation);
            QCoreApplication::processEvents();
            opened.window().view()->ShowModels(converter::TSView::kAllGroups);
            work += std::chrono::steady_clock::now() - start;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        seconds = work.count();
        state.SetIterationTime(seconds);
    }
    g_unsavedSeconds = seconds;
    state.counters["ms_per_frame"] = seconds / double(frames.size()) * 1000;
    state.counters["x_floor_at_best"] = (kFloorSeconds + seconds) / kFloorSeconds;
}
BENCHMARK(BM_LocomotiveFramesWithoutSaving)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    g_shape = argc > 1 ? QString::fromLocal8Bit(argv[1]) : FindSharedShape();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_seconds > 0)
        std::printf("export / pauses: %.3f (%.2f s / %.1f s, %.1f ms a frame above the pause; aim: at most 1.02)\n",
                    g_seconds / kFloorSeconds, g_seconds, kFloorSeconds, (g_seconds - kFloorSeconds) / 136 * 1000);
    if (g_unsavedSeconds > 0)
        std::printf("without saving, at best: %.3f (%.1f ms a frame for posing, events, drawing and presenting)\n",
                    (kFloorSeconds + g_unsavedSeconds) / kFloorSeconds, g_unsavedSeconds / 136 * 1000);
    return 0;
}
