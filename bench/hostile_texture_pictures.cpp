#include <benchmark/benchmark.h>

#include "bench/peak_memory.h"
#include "platform/d3d/image_file.h"
#include "tests/support/png_chunks.h"

// Picture files built to cost much, a few bytes each, decoded as the device decodes the pictures of
// D3DXCreateTextureFromFile and the control's loadTex. Aim: none takes more than 5 s or 600 MB. The
// counter peak_MB is the process's largest resident size so far: run one benchmark at a time
// (--benchmark_filter) to read it for that case alone.
//
//   TextureFromPicture/text41   an 8 x 8 PNG whose text chunk claims 1.8 GB and ends there (41 bytes)
//   TextureFromPicture/text66   the same after a palette, its chunk claiming 2.1 GB (66 bytes)
namespace {

void BM_TextureFromPicture(benchmark::State& state, const QByteArray& bytes)
{
    bool refused = false;
    for (auto _ : state)
        benchmark::DoNotOptimize(refused = d3d::DecodeImageFile(bytes).isNull());
    state.counters["file_bytes"] = double(bytes.size());
    state.counters["refused"] = refused;
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK_CAPTURE(BM_TextureFromPicture, text41, pngtest::kHugeText)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_TextureFromPicture, text66, pngtest::kHugeTextAfterAPalette)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

BENCHMARK_MAIN();
