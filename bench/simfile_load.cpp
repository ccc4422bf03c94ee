#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

#include "median_reporter.h"
#include "simfile/quillset_module.h"
#include "simfile/text_decoding.h"

// Loading a large world file against merely reading and decoding it. The last line gives the
// ratio of their speeds (medians of the repetitions) and its aim.
namespace {

constexpr qint64 kTargetBytes = 20 * 1024 * 1024;
constexpr double kAim = 0.40;
constexpr int kRepetitions = 5;
// Untimed runs first: the first load of a process fills the item pools from fresh pages, which a
// virtual machine may charge far more for than the load itself; a single such run, long enough to
// meet the minimum time on its own, would otherwise be all that is reported.
constexpr double kWarmUpSeconds = 0.5;

QString worldObject(int n)
{
    const QString uid = QString::number(n);
    if (n % 4 == 0)
        return QStringLiteral("\tSignal (\r\n\t\tUiD ( %1 )\r\n\t\tFileName ( dk4indsigM.s )\r\n"
                              "\t\tPosition ( 60.9341 0.975499 645.083 )\r\n\t\tQDirection ( 0 1 0 0 )\r\n"
                              "\t\tSignalSubObj ( 00000023 )\r\n\t\tSignalUnits ( 2\r\n"
                              "\t\t\tSignalUnit ( 0\r\n\t\t\t\tTrItemId ( 0 8 )\r\n\t\t\t)\r\n"
                              "\t\t\tSignalUnit ( 1\r\n\t\t\t\tTrItemId ( 0 9 )\r\n\t\t\t)\r\n\t\t)\r\n"
                              "\t\tVDbId ( 4294967295 )\r\n\t)\r\n")
            .arg(uid);
    return QStringLiteral("\tStatic (\r\n\t\tUiD ( %1 )\r\n\t\tFileName ( house%2.s )\r\n"
                          "\t\tStaticFlags ( 00100000 )\r\n\t\tPosition ( -81.9 12.3 -700.25 )\r\n"
                          "\t\tQDirection ( 0 0.707107 0 0.707107 )\r\n\t\tVDbId ( 4294967295 )\r\n"
                          "\t\tStaticDetailLevel ( 0 )\r\n\t)\r\n")
        .arg(uid)
        .arg(n % 97);
}

// A world file of about 20 MB of UTF-16, written once for all runs.
const QString& worldFile()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        QString text = QStringLiteral("SIMISA@@@@@@@@@@JINX0w0t______\r\n\r\nTr_Worldfile (\r\n");
        for (int n = 0; text.size() * 2 < kTargetBytes; ++n)
            text += worldObject(n);
        text += QStringLiteral(")");
        QByteArray bytes("\xFF\xFE", 2);
        bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        const QString p = QDir(dir.path()).filePath(QStringLiteral("w-000001+000001.w"));
        QFile f(p);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
        return p;
    }();
    return path;
}

void BM_ReadAndDecode(benchmark::State& state)
{
    const QString& path = worldFile();
    qint64 bytes = 0;
    for (auto _ : state) {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        const QByteArray data = f.readAll();
        benchmark::DoNotOptimize(quillset::decodeSimulatorText(data).size());
        bytes += data.size();
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_ReadAndDecode)
    ->Unit(benchmark::kMillisecond)
    ->MinWarmUpTime(kWarmUpSeconds)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

void BM_Load(benchmark::State& state)
{
    const QString& path = worldFile();
    const qint64 size = QFileInfo(path).size();
    qint64 bytes = 0;
    for (auto _ : state) {
        auto file = quillset::newTSFile();
        file->FileName(path);
        file->Load();
        benchmark::DoNotOptimize(file->Items()->Count());
        bytes += size;
        // Releasing the tree is not part of loading it.
        state.PauseTiming();
        file = nullptr;
        state.ResumeTiming();
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_Load)
    ->Unit(benchmark::kMillisecond)
    ->MinWarmUpTime(kWarmUpSeconds)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    MedianReporter reporter;
    if (!reporter.run(argc, argv))
        return 1;
    // In the table's units: M is 2^20 bytes.
    const double load = reporter.counter("BM_Load", "bytes_per_second") / (1 << 20);
    const double baseline = reporter.counter("BM_ReadAndDecode", "bytes_per_second") / (1 << 20);
    if (load > 0 && baseline > 0)
        std::printf("Load / read and decode: %.2f (%.0f M/s / %.0f M/s), aim >= %.2f\n", load / baseline, load,
                    baseline, kAim);
    return 0;
}
