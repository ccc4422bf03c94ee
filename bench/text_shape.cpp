// Loading the text form of a large track shape (3.3 MB of UTF-16): converting it into the binary
// token form, and the whole load without a device as a model's load does it (read the file, check
// the signature, convert, walk). Aim: the median load at most 5 ms, printed on the last line with
// the median of ten repetitions; skips when the shared test files are not beside the repository.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <cstdio>

#include "bench/bench_testdata.h"
#include "bench/median_reporter.h"
#include "viewport/shape/shape_binary.h"
#include "viewport/shape/shape_parse.h"
#include "viewport/shape/shape_text.h"
#include "viewport/shape/sim_file.h"

namespace {

constexpr double kAimMs = 5;

QString trackTextShape(const char*) { return SharedMstsPath(QStringLiteral("track/DK10f_A1tPnt5dLft_text.s")); }

QByteArray readData(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll().mid(16);
}

void BM_ConvertTextShape(benchmark::State& state, QString path)
{
    const QByteArray data = readData(path);
    QByteArray binary;
    orbicam::TextShapeError error;
    for (auto _ : state) {
        if (!orbicam::convertTextShape(data, binary, error)) {
            state.SkipWithError(qPrintable(error.description));
            break;
        }
        benchmark::DoNotOptimize(binary.data());
    }
    state.SetBytesProcessed(state.iterations() * data.size());
}

void BM_LoadTextShape(benchmark::State& state, QString path)
{
    for (auto _ : state) {
        QByteArray data;
        QString info;
        orbicam::ShapeData model;
        if (orbicam::readFile(path, data, info) != 0 || !orbicam::parseShapeData(std::move(data), model).isEmpty()) {
            state.SkipWithError("the track shape did not load");
            break;
        }
        benchmark::DoNotOptimize(model.levels.data());
    }
}

} // namespace

int main(int argc, char** argv)
{
    const QString path = trackTextShape(argv[0]);
    if (!QFileInfo::exists(path)) {
        std::printf("skipped: %s is not present\n", qPrintable(path));
        return 0;
    }
    benchmark::RegisterBenchmark("convert_text_track_shape", BM_ConvertTextShape, path)
        ->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("load_text_track_shape", BM_LoadTextShape, path)
        ->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
    MedianReporter reporter;
    if (!reporter.run(argc, argv))
        return 1;
    if (const double load = reporter.median("load_text_track_shape"); load > 0)
        std::printf("text track shape loaded without a device: %.2f ms (aim: at most %.0f ms)\n", load, kAimMs);
    return 0;
}
