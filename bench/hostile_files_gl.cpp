#include <QApplication>
#include <benchmark/benchmark.h>

#include "bench/hostile_files.h"
#include "tests/support/windowed_device.h"

// The hostile cases of hostile_files.h on the GL device, with a back buffer of the converter's size
// (160 x 160): what the program itself holds and spends, the driver's copies included (Mesa's
// llvmpipe keeps them in the process). Needs a display, e.g.
//     xvfb-run -a -s "-screen 0 1280x1024x24" build/bin/bench_hostile_files_gl
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    hostile::registerCases("gl", [] {
        d3dtest::WindowedDeviceSpec spec;
        spec.width = spec.height = 160;
        return d3dtest::WindowedDevice(spec).device;
    });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
