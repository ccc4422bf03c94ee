#include <QApplication>
#include <QDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "bench/bench_testdata.h"
#include "bench/median_reporter.h"
#include "platform/d3d/d3d8.h"
#include "tests/support/windowed_device.h"
#include "viewport/shape/ace_file.h"
#include "viewport/model/shape_upload.h"
#include "viewport/model/texture_upload.h"
#include "viewport/shape/shape_binary.h"
#include "viewport/shape/sim_file.h"

// Loading the locomotive with its textures onto the device, against merely inflating the same files
// and decoding the same textures: the walk and the upload (six texture levels each) should add no
// more than a fifth. The last line gives the ratio of the medians. Needs a display (Xvfb) for the
// device; skips when the shared test files are absent.
namespace {

const QString kShape = QStringLiteral("ATSF804.s");
QString kFolder;

QString mstsFolder() { return SharedMstsPath(QString()); }

QStringList textureFiles()
{
    return QDir(kFolder).entryList({QStringLiteral("*.ace")}, QDir::Files);
}

// Made on first use (a window needs the application object), released before it.
std::unique_ptr<d3dtest::WindowedDevice> gDevice;

d3dtest::WindowedDevice& sharedDevice()
{
    if (!gDevice) {
        d3dtest::WindowedDeviceSpec spec;
        spec.width = spec.height = 160;
        spec.window = true;
        gDevice = std::make_unique<d3dtest::WindowedDevice>(spec);
    }
    return *gDevice;
}

// The shared device, or none with the benchmark skipped.
d3dtest::WindowedDevice* deviceOrSkip(benchmark::State& state)
{
    d3dtest::WindowedDevice& device = sharedDevice();
    if (device.device)
        return &device;
    state.SkipWithError("no device (run under a display)");
    return nullptr;
}

bool haveFiles(benchmark::State& state)
{
    if (QFileInfo::exists(QDir(kFolder).filePath(kShape)))
        return true;
    state.SkipWithError("the shared test files are absent");
    return false;
}

void BM_InflateAndDecode(benchmark::State& state)
{
    if (!haveFiles(state))
        return;
    const QDir folder(kFolder);
    const QStringList textures = textureFiles();
    for (auto _ : state) {
        QByteArray data;
        QString info;
        orbicam::readFile(folder.filePath(kShape), data, info);
        benchmark::DoNotOptimize(data.size());
        // The decoded pictures are kept to the end, as the load keeps its textures: memory freed at
        // once would go back to the system and be faulted in afresh by the next file, a cost the
        // load does not pay.
        std::vector<orbicam::AceImage> decoded;
        for (const QString& texture : textures) {
            orbicam::readFile(folder.filePath(texture), data, info);
            decoded.push_back(orbicam::decodeAce(data));
        }
        benchmark::DoNotOptimize(decoded.data());
        state.PauseTiming();
        decoded.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InflateAndDecode)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The device's share alone: the decoded textures made into textures of six levels each.
void BM_TexturesOntoTheDevice(benchmark::State& state)
{
    d3dtest::WindowedDevice* device = haveFiles(state) ? deviceOrSkip(state) : nullptr;
    if (!device)
        return;
    const QDir folder(kFolder);
    std::vector<std::pair<QByteArray, orbicam::AceImage>> images;
    for (const QString& texture : textureFiles()) {
        QByteArray data;
        QString info;
        orbicam::readFile(folder.filePath(texture), data, info);
        images.emplace_back(data, orbicam::decodeAce(data));
    }
    for (auto _ : state) {
        for (const auto& [data, image] : images) {
            d3d::Direct3DTexture8Ptr texture;
            orbicam::createAceTexture(device->device, device->caps, data, image, false, &texture);
            benchmark::DoNotOptimize(texture.get());
        }
    }
}
BENCHMARK(BM_TexturesOntoTheDevice)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_LoadShapeWithTextures(benchmark::State& state)
{
    d3dtest::WindowedDevice* device = haveFiles(state) ? deviceOrSkip(state) : nullptr;
    if (!device)
        return;
    const QString before = QDir::currentPath();
    QDir::setCurrent(kFolder);
    for (auto _ : state) {
        QByteArray data;
        QString info;
        orbicam::readFile(kShape, data, info);
        orbicam::ShapeData model;
        orbicam::DeviceShape onDevice;
        orbicam::ShapeError error = orbicam::parseBinaryShape(data, model);
        if (error.ok())
            error = orbicam::uploadShape(device->device, device->caps, {}, model, onDevice, info);
        if (!error.ok()) {
            state.SkipWithError(error.info().toStdString().c_str());
            break;
        }
        benchmark::DoNotOptimize(model.numLODs());
        // Releasing the model is not part of loading it.
        state.PauseTiming();
        onDevice = orbicam::DeviceShape();
        model = orbicam::ShapeData();
        state.ResumeTiming();
    }
    QDir::setCurrent(before);
}
BENCHMARK(BM_LoadShapeWithTextures)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    kFolder = QDir(mstsFolder()).filePath(QStringLiteral("ATSF804"));
    MedianReporter reporter;
    if (!reporter.run(argc, argv))
        return 1;
    gDevice.reset();
    const double load = reporter.median("BM_LoadShapeWithTextures"), floor = reporter.median("BM_InflateAndDecode");
    if (load > 0 && floor > 0)
        std::printf("loaded with textures / inflated and decoded: %.2f (%.1f ms / %.1f ms; aim: at most 1.2)\n",
                    load / floor, load, floor);
    return 0;
}
