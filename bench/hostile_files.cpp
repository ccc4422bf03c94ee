#include <benchmark/benchmark.h>

#include "bench/hostile_files.h"
#include "tests/support/d3d/recording_device.h"

// The hostile cases of hostile_files.h on a device that records (and keeps no log): the model's and
// the readers' own share, without a driver. Runs without a display; bench_hostile_files_gl runs the
// same cases on the GL device.
int main(int argc, char** argv)
{
    hostile::registerCases("recording", [] { return d3d::CreateRecordingDevice(160, 160, false); });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
