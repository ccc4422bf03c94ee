// The bogey calculator's open dialog in its thumbnail view, from its "..." button until every file
// of the folder has its thumbnail made or refused, then closed. Aim: the dialog answers at once
// (held_ms, the longest time the program's event loop was held, under 100 ms) and no file costs
// more than 1 s or 200 MB. The counter peak_MB is the process's largest resident size so far: run
// one benchmark at a time (--benchmark_filter) to read it for that case alone.
//
//   ThumbnailDialog/lying      five progressive JPEGs of 517 bytes named 7.png to 11.png, whose
//                              headers claim 16384 x 16384 pixels
//   ThumbnailDialog/sprites    64 views of a vehicle, 256 x 256 palette PNGs named 000.png to 063.png
//   ThumbnailFile/lying_jpg    one such JPEG named 7.jpg, whose name lets it be read as JPEG
//   ThumbnailFile/lying_jpg_at_bound
//                              the same claiming 4579 x 4579, about the most pixels a thumbnail may
//                              decode: the cost of the worst picture that is read
//   ThumbnailFile/sprite       one 256 x 256 sprite
//
// Run it where the program can open a window: under xvfb-run, or with QT_QPA_PLATFORM=offscreen.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include "app/editor/bogey_position.h"
#include "app/vehicle/vehicle_definition.h"
#include "bench/median_reporter.h"
#include "bench/peak_memory.h"
#include "platform/gui/thumbnail_image.h"
#include "platform/gui/thumbnail_loader.h"
#include "tests/support/lying_jpeg.h"
#include "tests/support/vehicle_views.h"

namespace {

constexpr int kTimeoutMs = 120000;

// A folder of lying JPEGs or of sprites; its file names, empty when it cannot be written.
QStringList writeFolder(const QTemporaryDir& dir, bool lying)
{
    QStringList names;
    const QByteArray jpeg = picturetest::lyingProgressiveJpeg();
    for (int i = 0; i < (lying ? 5 : 64); ++i) {
        const QString name = lying ? QStringLiteral("%1.png").arg(7 + i)
                                   : QStringLiteral("%1.png").arg(i, 3, 10, QLatin1Char('0'));
        QFile file(dir.filePath(name));
        const bool written = lying ? file.open(QIODevice::WriteOnly) && file.write(jpeg) == jpeg.size()
                                   : spritetest::writeVehicleView(file.fileName(), i);
        if (!written)
            return {};
        names << name;
    }
    return names;
}

// Whether the dialog's thumbnails of every file are made or refused; counts those made.
bool settled(QFileDialog& dialog, const QTemporaryDir& dir, const QStringList& names, int& made)
{
    auto* loader = dialog.findChild<platform::ThumbnailLoader*>();
    if (!loader || loader->busy())
        return false;
    made = 0;
    for (const QString& name : names) {
        const std::optional<QIcon> thumbnail = loader->thumbnail(QFileInfo(dir.filePath(name)));
        if (!thumbnail)
            return false;
        made += thumbnail->isNull() ? 0 : 1;
    }
    return true;
}

void BM_ThumbnailDialog(benchmark::State& state, bool lying)
{
    QTemporaryDir dir;
    const QStringList names = writeFolder(dir, lying);
    if (names.isEmpty())
        return state.SkipWithError("cannot write the folder");
    qint64 held = 0;
    int made = 0;
    bool timedOut = false;
    for (auto _ : state) {
        editor::VehicleDefinition vehicle;
        vehicle.setSpriteFolder(dir.path() + QLatin1Char('/'));
        QElapsedTimer open, sinceTick;
        QTimer ticks, poll;
        QObject::connect(&ticks, &QTimer::timeout, [&] { held = std::max(held, sinceTick.restart()); });
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (dialog && (settled(*dialog, dir, names, made) || (timedOut = open.elapsed() > kTimeoutMs)))
                dialog->reject();
        });
        open.start();
        sinceTick.start();
        ticks.start(1);
        poll.start(10);
        editor::CalculateBogeyPosition(vehicle, 0, nullptr);
    }
    if (timedOut)
        state.SkipWithError("the thumbnails were not all done in time");
    state.counters["held_ms"] = double(held);
    state.counters["made"] = made;
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK_CAPTURE(BM_ThumbnailDialog, lying, true)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK_CAPTURE(BM_ThumbnailDialog, sprites, false)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// One file: a progressive JPEG of lyingSide x lyingSide pixels named 7.jpg, or a sprite when 0.
void BM_ThumbnailFile(benchmark::State& state, quint16 lyingSide)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(lyingSide ? QStringLiteral("7.jpg") : QStringLiteral("008.png"));
    QFile file(path);
    const QByteArray jpeg = picturetest::lyingProgressiveJpeg(lyingSide);
    if (lyingSide ? !file.open(QIODevice::WriteOnly) || file.write(jpeg) != jpeg.size()
                  : !spritetest::writeVehicleView(path, 8))
        return state.SkipWithError("cannot write the file");
    file.close();
    platform::ThumbnailOutcome outcome{};
    for (auto _ : state)
        outcome = platform::makeThumbnail(path, 64).outcome;
    state.counters["made"] = outcome == platform::ThumbnailOutcome::Made;
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK_CAPTURE(BM_ThumbnailFile, lying_jpg, 16384)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ThumbnailFile, lying_jpg_at_bound, 4579)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ThumbnailFile, sprite, 0)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    MedianReporter reporter;
    return reporter.run(argc, argv) ? 0 : 1;
}
