#include <QDir>
#include <QFileInfo>
#include <benchmark/benchmark.h>

#include "platform/d3d/d3d8.h"
#include "viewport/sf_model.h"

// Loading shapes through the model's fileName: the 3.3 MB text track shape (converted to the binary
// form and walked) and the compressed locomotive with its five textures. The device records instead
// of drawing, so the figures are the model's and the readers' own work. Aim: the text track shape in
// no more than 25 ms.
namespace {

QString msts(const QString& relative)
{
    return QDir(QFileInfo(QStringLiteral(__FILE__)).absolutePath())
        .filePath(QStringLiteral("../../shared/testdata/msts/") + relative);
}

d3d::Direct3DDevice8Ptr recordingDevice()
{
    auto hooks = std::make_shared<d3d::D3DTestHooks>();
    hooks->recording = std::make_shared<d3d::RecordingLog>();
    hooks->recording->setKeepLines(false);
    d3d::Direct3D8Ptr direct3d = d3d::DirectX8::Create()->Direct3DCreate();
    direct3d->SetTestHooks(hooks);
    d3d::D3DPRESENT_PARAMETERS parameters;
    parameters.BackBufferWidth = 16;
    parameters.BackBufferHeight = 16;
    parameters.BackBufferFormat = d3d::D3DFMT_A8R8G8B8;
    parameters.BackBufferCount = 1;
    parameters.Windowed = 1;
    d3d::Direct3DDevice8Ptr device;
    direct3d->CreateDevice(d3d::D3DADAPTER_DEFAULT, d3d::D3DDEVTYPE_HAL, nullptr,
                           d3d::D3DCREATE_SOFTWARE_VERTEXPROCESSING, &parameters, &device);
    return device;
}

void loadShape(benchmark::State& state, const QString& relative, const QString& searchPath)
{
    const QString path = msts(relative);
    if (!QFileInfo::exists(path)) {
        state.SkipWithError("shared test data not present");
        return;
    }
    const QString folder = QDir::currentPath();
    const d3d::Direct3DDevice8Ptr device = recordingDevice();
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

BENCHMARK_MAIN();
