// A shape built to cost much: one sub-object holding millions of one-index trilists (a 0.4 MB
// compressed file inflates to such a shape). Each trilist still gets its own index buffer and,
// at the first draw, its own state block; the load (walk and upload) and the first draw that
// records the blocks should take what the data needs and no more.
//
// Reports the load's time with its first draw (which records every block), a later draw's, and the
// process's peak memory above what it held before the shape's bytes were made (the inflated bytes
// count, as a load holds them while it walks); and time and memory after the walk and after the
// upload, to tell the shape's share from the device's. The upload is not held to one shape's cost
// bound here: it measures what each trilist costs (shape_cost.h's figures for trilists come from
// it), and a load through the model refuses such a shape beyond the bound.
//
// SetTexturePerEntry: a 0.14 MB compressed shape of 50,000 images (a texture each) over 800,000
// trilists, loaded through the model as a host that shares textures loads it (loadAceFiles False),
// drawn once, then given a texture entry by entry with setTexture, and all at once by shareTextures
// from a second model of the same file (the model loads the trilists that fit one shape's cost
// bound). Reports the time of each and the peak memory; aim: under 5 s and 600 MB.
//
// Run under xvfb-run (a real GL device). The trilist count is the first argument (default 6.6
// million, the hostile shape's); run one benchmark at a time (--benchmark_filter) for its peak.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <benchmark/benchmark.h>

#include <chrono>
#include <limits>
#include <memory>
#include <vector>

#include <zlib.h>

#include "bench/hostile_shape.h"
#include "bench/peak_memory.h"
#include "platform/d3d/d3d8.h"
#include "tests/support/windowed_device.h"
#include "viewport/model/model_render.h"
#include "viewport/model/sf_model.h"
#include "viewport/model/shape_upload.h"
#include "viewport/shape/shape_binary.h"

namespace {

qint64 g_trilists = 6'600'000;
double g_loadSeconds = 0, g_peakMegabytes = 0;
bool g_ran = false;

// Three vertices, one matrix, one primitive state, and a sub-object whose primitives are that
// state's index then `trilists` trilists of index 0 (the walk reads nothing else of a trilist, so
// the hostile file holds nothing else).
QByteArray manyTrilistsShape(qint64 trilists)
{
    benchshape::HostileShape spec;
    spec.trilists = trilists;
    spec.oneIndexTrilists = true;
    return benchshape::hostileShapeData(spec);
}

// The zlib stream a compressed file would hold, to tell the file's size.
qint64 compressedSize(const QByteArray& data)
{
    uLongf length = compressBound(uLong(data.size()));
    std::vector<Bytef> stream(length);
    compress2(stream.data(), &length, reinterpret_cast<const Bytef*>(data.constData()), uLong(data.size()),
              Z_BEST_COMPRESSION);
    return qint64(length);
}

using Clock = std::chrono::steady_clock;
double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

void BM_ManyTrilists(benchmark::State& state)
{
    d3dtest::WindowedDeviceSpec spec;
    spec.width = spec.height = 160;
    auto made = std::make_unique<d3dtest::WindowedDevice>(spec);
    if (!made->device) {
        state.SkipWithError("no device (run under a display)");
        return;
    }
    d3d::Direct3DDevice8& device = *made->device;
    for (auto _ : state) {
        restartPeak();
        const double before = statusMegabytes("VmRSS:");
        QByteArray data = manyTrilistsShape(g_trilists);
        state.counters["inflated_MB"] = double(data.size()) / (1 << 20);
        state.counters["compressed_KB"] = double(compressedSize(data)) / 1024;

        auto start = Clock::now();
        orbicam::ShapeData shape;
        orbicam::DeviceShape onDevice;
        orbicam::ShapeError error = orbicam::parseBinaryShape(data, shape);
        data = QByteArray();
        state.counters["parsed_s"] = secondsSince(start);
        state.counters["parsed_MB"] = statusMegabytes("VmRSS:") - before;
        QString info;
        orbicam::ShapeUploadSettings unbounded;
        unbounded.costBound = {std::numeric_limits<qint64>::max() / 2, std::numeric_limits<qint64>::max() / 2};
        if (error.ok())
            error = orbicam::uploadShape(made->device, made->caps, unbounded, shape, onDevice, info);
        if (!error.ok()) {
            state.SkipWithError(error.info().toStdString().c_str());
            return;
        }
        const d3d::D3DMATRIX world = orbicam::toD3D(orbicam::ShapeMatrix());
        const auto frame = [&] {
            device.BeginScene();
            orbicam::drawLevel(device, shape, onDevice, world, 1, -1);
            device.EndScene();
        };
        state.counters["uploaded_s"] = secondsSince(start);
        state.counters["uploaded_MB"] = statusMegabytes("VmRSS:") - before;
        frame();
        g_loadSeconds = secondsSince(start);
        state.counters["load_s"] = g_loadSeconds;
        start = Clock::now();
        frame();
        state.counters["later_draw_s"] = secondsSince(start);
        state.SetIterationTime(g_loadSeconds);
        g_peakMegabytes = statusMegabytes("VmHWM:") - before;
        state.counters["peak_MB"] = g_peakMegabytes;
        state.counters["held_MB"] = statusMegabytes("VmRSS:") - before;
        state.counters["trilists"] = double(shape.levels[0].subObjects[0].trilists.size());

        orbicam::releaseStateBlocks(&device, onDevice);
    }
    g_ran = true;
}
BENCHMARK(BM_ManyTrilists)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_SetTexturePerEntry(benchmark::State& state)
{
    d3dtest::WindowedDeviceSpec spec;
    spec.width = spec.height = 160;
    auto made = std::make_unique<d3dtest::WindowedDevice>(spec);
    QTemporaryDir dir;
    if (!made->device || !dir.isValid()) {
        state.SkipWithError("no device (run under a display) or no temporary folder");
        return;
    }
    benchshape::HostileShape shapeSpec;
    shapeSpec.trilists = 800000;
    shapeSpec.oneIndexTrilists = true;
    shapeSpec.images = 50000;
    const QByteArray data = benchshape::hostileShapeData(shapeSpec);
    state.counters["compressed_KB"] = double(compressedSize(data)) / 1024;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("shape.s"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray("SIMISA@@@@@@@@@@") + data) < 0) {
        state.SkipWithError("the shape could not be written");
        return;
    }
    file.close();
    const QString folder = QDir::currentPath();
    d3d::Direct3DTexture8Ptr texture;
    made->device->CreateTexture(8, 8, 1, 0, d3d::D3DFMT_A8R8G8B8, d3d::D3DPOOL_MANAGED, &texture);
    const auto loaded = [&] {
        orbicam::Ref<orbicam::sfModel> model = platform::component::make<orbicam::sfModel>();
        model->d3dd(made->device);
        model->loadAceFiles(false);
        model->fileName(path);
        return model;
    };
    for (auto _ : state) {
        restartPeak();
        const double before = statusMegabytes("VmRSS:");
        auto start = Clock::now();
        const orbicam::Ref<orbicam::sfModel> model = loaded();
        const orbicam::Ref<orbicam::sfModel> second = loaded();
        if (model->numLODs() != 1 || model->nTextures() != shapeSpec.images) {
            state.SkipWithError("the shape did not load");
            break;
        }
        state.counters["load_two_s"] = secondsSince(start);
        made->device->BeginScene();
        model->showModel(1, -1);
        second->showModel(1, -1);
        made->device->EndScene();
        start = Clock::now();
        for (qint32 i = 0; i < model->nTextures(); ++i)
            model->setTexture(i, texture);
        const double setSeconds = secondsSince(start);
        state.counters["set_texture_s"] = setSeconds;
        start = Clock::now();
        second->shareTextures(orbicam::Ref<orbicam::_sfModel>(model.get()));
        const double shareSeconds = secondsSince(start);
        state.counters["share_textures_s"] = shareSeconds;
        state.SetIterationTime(setSeconds + shareSeconds);
        state.counters["peak_MB"] = statusMegabytes("VmHWM:") - before;
    }
    QDir::setCurrent(folder);
}
BENCHMARK(BM_SetTexturePerEntry)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (argc > 1)
        g_trilists = QByteArray(argv[1]).toLongLong();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_ran)
        std::printf("%lld one-index trilists: load and first draw %.2f s, peak %.0f MB (aim: under 5 s and 600 MB)\n",
                    static_cast<long long>(g_trilists), g_loadSeconds, g_peakMegabytes);
    return 0;
}
