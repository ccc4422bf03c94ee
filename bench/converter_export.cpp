// A full locomotive export of a real shape through the converter window: 136 frames, each drawn,
// paused for 100 ms and saved as a bitmap. The pauses alone take 13.6 s; the counters, and the
// last line, tell how far above that floor the export runs (aim: at most 1.02 times, about 2 ms a
// frame for drawing, reading back once and writing).
//
// Run it where the program can open a window with OpenGL, e.g. under
//     xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bench_converter_export
// It needs the shared simulator files beside the repository (or a shape path as argument).
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QWindow>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <memory>

#include "app/converter/canvas_ports.h"
#include "bench/bench_testdata.h"
#include "app/converter/converter_window.h"
#include "app/converter/ts_view.h"
#include "platform/prompts.h"
#include "platform/settings_store.h"

namespace {

constexpr double kFloorSeconds = 136 * 0.1;

QString g_shape;
double g_seconds = 0;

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

// Answers the one file dialog with the shape; nothing else may ask.
class ShapePrompts final : public platform::Prompts {
public:
    int messageBox(QWidget*, const QString& text, int, const QString&) override
    {
        qWarning("unexpected message: %s", qPrintable(text));
        return platform::vbOK;
    }
    QString inputBox(QWidget*, const QString&, const QString&, const QString&) override { return QString(); }
    bool fileDialog(QWidget*, platform::FileDialogRecord& record, bool) override
    {
        record.fileName = g_shape;
        record.fileTitle = QFileInfo(g_shape).fileName();
        return true;
    }
    QString pickFolder(QWidget*, const QString&, const QString&) override { return QString(); }
};

void BM_LocomotiveExport(benchmark::State& state)
{
    if (g_shape.isEmpty() || !QFileInfo::exists(g_shape)) {
        state.SkipWithError("the shape is not there");
        return;
    }
    QTemporaryDir dir;
    qputenv(platform::kSettingsStoreVariable, dir.filePath(QStringLiteral("store.txt")).toLocal8Bit());
    QString graphics = dir.path() + QDir::separator();
    platform::FileDialogRecord record;
    converter::ConverterServices services;
    services.getMSTSFolder = [] { return QString(); };
    services.setMSTSFolder = [](const QString&) {};
    services.getDefaultGraphicsFolder = [&] { return graphics; };
    services.fileDialog = [&]() -> platform::FileDialogRecord& { return record; };
    services.showAbout = [](QWidget*) {};

    ShapePrompts prompts;
    platform::Prompts* previous = platform::setPrompts(&prompts);
    auto window = std::make_unique<converter::frmMSTS2Tarnwick>(nullptr, services, converter::MakeCanvasViewer,
                                                                converter::MakeShapeModel);
    window->show();
    if (WaitUntilExposed(*window))
        window->ctbMSTS_ButtonClick(0);
    if (!window->view() || window->view()->ModelCount() != 1) {
        state.SkipWithError("the window did not show the shape");
        window.reset();
        platform::setPrompts(previous);
        return;
    }

    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        window->ExportGraphics();
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
    }
    g_seconds = seconds;
    state.counters["floor_s"] = kFloorSeconds;
    state.counters["x_floor"] = seconds / kFloorSeconds;
    state.counters["ms_per_frame_above_pause"] = (seconds - kFloorSeconds) / 136 * 1000;

    window.reset();
    platform::setPrompts(previous);
    qunsetenv(platform::kSettingsStoreVariable);
}
BENCHMARK(BM_LocomotiveExport)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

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
    return 0;
}
