#include <QDir>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <cstdio>

#include "bench/bench_testdata.h"
#include "bench/median_reporter.h"
#include "tests/support/d3d/recording_device.h"
#include "platform/d3d/d3d8.h"
#include "viewport/model/sf_model.h"

// Loading shapes through the model's fileName: the 3.3 MB text track shape (converted to the binary
// form and walked) and the compressed locomotive with its five textures. The device records instead
// of drawing, so the figures are the model's and the readers' own work. Aim: the text track shape in
// no more than 5 ms, printed on the last line.
namespace {

constexpr double kAimMs = 5;

QString msts(const QString& relative) { return SharedMstsPath(relative); }


void loadShape(benchmark::State& state, const QString& relative, const QString& searchPath)
{
    const QString path = msts(relative);
    if (!QFileInfo::exists(path)) {
        state.SkipWithError("shared test data not present");
        return;
    }
    const QString folder = QDir::currentPath();
    const d3d::Direct3DDevice8Ptr device = d3d::CreateRecordingDevice(160, 160, false);
    for (auto _ : state) {
        orbicam::Ref<orbicam::sfModel> model = platform::component::make<orbicam::sfModel>();
        model->d3dd(device);
        model->textureSearchPath(searchPath);
        model->fileName(path);
        if (!model->info().isEmpty()) {
            state.SkipWithError(model->info().toStdString().c_str());
            break;
        }
        benchmark::DoNotOptimize(model->numLODs());
    }
    QDir::setCurrent(folder);
}

void BM_TextTrackShape(benchmark::State& state)
{
    loadShape(state, QStringLiteral("track/DK10f_A1tPnt5dLft_text.s"), QStringLiteral("..\\textures\\"));
}
BENCHMARK(BM_TextTrackShape)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_CompressedLocomotive(benchmark::State& state)
{
    loadShape(state, QStringLiteral("ATSF804/ATSF804.s"), QStringLiteral("..\\textures\\"));
}
BENCHMARK(BM_CompressedLocomotive)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    MedianReporter reporter;
    if (!reporter.run(argc, argv))
        return 1;
    if (const double text = reporter.median("BM_TextTrackShape"); text > 0)
        std::printf("text track shape through fileName: %.2f ms (aim: at most %.0f ms)\n", text, kAimMs);
    return 0;
}
