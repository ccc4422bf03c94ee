#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <benchmark/benchmark.h>

#include "app/vehicle/sprite_list.h"
#include "app/vehicle/sprite_measure.h"
#include "bench/deflate_stream.h"
#include "bench/peak_memory.h"
#include "tests/support/png_chunks.h"

// Sprite pictures built to cost much, each a palette PNG under 1 MB, listed as Generate lists the
// sprite folder and measured as the bogey-position calculator measures the chosen picture. Aim: no
// such picture takes more than 5 s or 600 MB. The counter peak_MB is the process's largest resident
// size so far: run one benchmark at a time (--benchmark_filter) to read it for that case alone.
//
//   SpriteListing/60000x60000   a folder holding one 60000 x 60000 picture of 2-bit indexes (854 KB)
//   SpriteListing/30000x30000   the same at 30000 x 30000 (214 KB)
//   SpriteListing/30000x30000x8 a folder holding a 30000 x 30000 picture of 8-bit indexes (927 KB)
//   SpriteWidth/60000x60000     that 60000 x 60000 picture measured
//   SpriteWidth/30000x30000     that 30000 x 30000 picture measured
//   SpriteWidth/30000x30000x8   a 30000 x 30000 picture of 8-bit indexes, all background (927 KB)
namespace {

QByteArray chunk(const char* type, const QByteArray& data)
{
    return pngtest::chunk(type, quint32(data.size()), data);
}

// A palette PNG of side x side pixels of `bits` bits each, every row unfiltered and every byte
// `fill`, its data deflated a row at a time so that building it costs no more memory than the file.
QByteArray palettePng(quint32 side, int bits, char fill)
{
    QByteArray header(13, '\0');
    qToBigEndian(side, header.data());
    qToBigEndian(side, header.data() + 4);
    header[8] = char(bits);
    header[9] = 3;
    QByteArray palette;
    for (int i = 0; i < 256; ++i)
        palette += QByteArray(3, char(i));
    QByteArray row(1 + qsizetype((quint64(side) * bits + 7) / 8), fill);
    row[0] = 0;
    DeflateStream data;
    for (quint32 y = 0; y < side; ++y)
        data.feed(row, y + 1 == side);
    return QByteArrayLiteral("\x89PNG\r\n\x1a\n") + chunk("IHDR", header) +
           chunk("PLTE", palette.left(3 * (1 << std::min(bits, 8)))) + chunk("IDAT", data.out()) + chunk("IEND", {});
}

// A temporary sprite folder holding 1.png; empty when it cannot be made.
QString spriteFolder(QTemporaryDir& dir, benchmark::State& state, quint32 side, int bits, char fill)
{
    const QByteArray png = palettePng(side, bits, fill);
    QFile file(dir.filePath(QStringLiteral("1.png")));
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly) || file.write(png) != png.size())
        return {};
    state.counters["file_KB"] = double(png.size()) / 1024;
    return dir.path() + QDir::separator();
}

void BM_SpriteListing(benchmark::State& state, quint32 side, int bits, char fill)
{
    QTemporaryDir dir;
    const QString folder = spriteFolder(dir, state, side, bits, fill);
    if (folder.isEmpty())
        return state.SkipWithError("no sprite folder");
    for (auto _ : state) {
        editor::LoadSpriteList(folder);
        benchmark::DoNotOptimize(editor::Sprites().size());
    }
    state.counters["width"] = editor::Sprites().value(0).Width;
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK_CAPTURE(BM_SpriteListing, 60000x60000, 60000, 2, '\0')->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_SpriteListing, 30000x30000, 30000, 2, '\0')->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_SpriteListing, 30000x30000x8, 30000, 8, '\xFF')->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SpriteWidth(benchmark::State& state, quint32 side, int bits, char fill)
{
    QTemporaryDir dir;
    const QString folder = spriteFolder(dir, state, side, bits, fill);
    if (folder.isEmpty())
        return state.SkipWithError("no sprite folder");
    qint32 width = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(width = editor::GetSpriteWidth(folder + QStringLiteral("1.png")));
    state.counters["width"] = width;
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK_CAPTURE(BM_SpriteWidth, 60000x60000, 60000, 2, '\0')->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_SpriteWidth, 30000x30000, 30000, 2, '\0')->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_SpriteWidth, 30000x30000x8, 30000, 8, '\xFF')->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
