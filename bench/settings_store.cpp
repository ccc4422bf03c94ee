#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "platform/settings_store.h"

// A per-user settings store of 40,000 settings (about 470 KB): every look-up and every save reads
// and parses the whole file, so both should stay well under a tenth of a second.
namespace {

constexpr int kSettings = 40000;

QString storeFile()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        QByteArray bytes;
        for (int n = 0; n < kSettings; ++n)
            bytes += "A\tS\t" + QByteArray::number(n) + "\tv\n";
        const QString p = QDir(dir.path()).filePath(QStringLiteral("store.txt"));
        QFile f(p);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
        return p;
    }();
    return path;
}

void BM_GetSetting(benchmark::State& state)
{
    qputenv(platform::kSettingsStoreVariable, QFile::encodeName(storeFile()));
    for (auto _ : state) {
        // The last setting, so no early match hides the cost.
        const QString value = platform::GetSetting(QStringLiteral("a"), QStringLiteral("s"),
                                                   QString::number(kSettings - 1));
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(storeFile()).size());
    qunsetenv(platform::kSettingsStoreVariable);
}
BENCHMARK(BM_GetSetting)->Unit(benchmark::kMillisecond);

void BM_SaveSetting(benchmark::State& state)
{
    qputenv(platform::kSettingsStoreVariable, QFile::encodeName(storeFile()));
    int n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::SaveSetting(QStringLiteral("A"), QStringLiteral("S"), QStringLiteral("0"),
                                                       QString::number(++n),
                                                       platform::SaveDurability::Undurable));
    qunsetenv(platform::kSettingsStoreVariable);
}
BENCHMARK(BM_SaveSetting)->Unit(benchmark::kMillisecond);

// The screenshot counter advanced in a store of a few settings, as for every frame of an export.
void BM_AdvanceCounter(benchmark::State& state)
{
    QTemporaryDir dir;
    qputenv(platform::kSettingsStoreVariable, QFile::encodeName(dir.filePath(QStringLiteral("store.txt"))));
    const auto next = [](const QString& n) { return QString::number(n.toInt() + 1); };
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::UpdateSetting(QStringLiteral("Norvane"), QStringLiteral("Lumarch"),
                                                         QStringLiteral("LastScreenshot"), QStringLiteral("0"), next,
                                                         platform::SaveDurability::Undurable));
    qunsetenv(platform::kSettingsStoreVariable);
}
BENCHMARK(BM_AdvanceCounter)->Unit(benchmark::kMicrosecond);

// An export frame's two saves: the host stores the frame's number, which the previous screenshot
// left there already, and the screenshot advances it.
void BM_ExportFrameCounter(benchmark::State& state)
{
    QTemporaryDir dir;
    qputenv(platform::kSettingsStoreVariable, QFile::encodeName(dir.filePath(QStringLiteral("store.txt"))));
    const auto next = [](const QString& n) { return QString::number(n.toInt() + 1); };
    int frame = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(platform::SaveSetting(QStringLiteral("Norvane"), QStringLiteral("Lumarch"),
                                                       QStringLiteral("LastScreenShot"), QString::number(frame),
                                                       platform::SaveDurability::Undurable));
        benchmark::DoNotOptimize(platform::UpdateSetting(QStringLiteral("Norvane"), QStringLiteral("Lumarch"),
                                                         QStringLiteral("LastScreenShot"), QStringLiteral("0"), next,
                                                         platform::SaveDurability::Undurable));
        ++frame;
    }
    qunsetenv(platform::kSettingsStoreVariable);
}
BENCHMARK(BM_ExportFrameCounter)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
