// Generate on a folder of 500 palette sprites of 128 x 64 pixels: listing and measuring the
// pictures, then writing the whole object XML.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include "app/vehicle/sprite_list.h"
#include "app/vehicle/vehicle_definition.h"
#include "app/objectxml/object_xml_writer.h"

namespace {

constexpr int kSpriteCount = 500;
constexpr int kSpriteWidth = 128;
constexpr int kSpriteHeight = 64;
// Palette index of the border; the pattern's indices are taken mod 200, so they stay below 200 and
// never equal it.
constexpr int kBackgroundIndex = 255;

bool writeSprites(const QString& folder)
{
    QImage image(kSpriteWidth, kSpriteHeight, QImage::Format_Indexed8);
    QList<QRgb> colours;
    for (int i = 0; i < 256; ++i)
        colours << qRgb(i, i, 255 - i);
    image.setColorTable(colours);
    image.fill(kBackgroundIndex);
    // The pattern covers only the inner 96 x 48 pixels, leaving 8 rows top and bottom and 16
    // columns each side as background; for example (16, 8) gets (112 + 24) % 200 = 136.
    for (int y = 8; y < kSpriteHeight - 8; ++y)
        for (int x = 16; x < kSpriteWidth - 16; ++x)
            image.setPixel(x, y, (x * 7 + y * 3) % 200);
    // The same picture is saved 500 times as 000.png to 499.png, three digits with zero padding;
    // the first failed save ends the loop with false.
    for (int i = 0; i < kSpriteCount; ++i)
        if (!image.save(folder + QStringLiteral("%1.png").arg(i, 3, 10, QLatin1Char('0')), "PNG"))
            return false;
    return true;
}

void BM_Generate(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QDir::separator();
    if (!dir.isValid() || !writeSprites(folder)) {
        state.SkipWithError("cannot write the sprite folder");
        return;
    }
    editor::VehicleDefinition vehicle;
    vehicle.reset();
    vehicle.setSpriteFolder(folder);
    // Each iteration both lists the folder again and writes the XML, so the time covers both
    // steps.
    for (auto _ : state) {
        editor::LoadSpriteList(vehicle.spriteFolder());
        const QString document = objectxml::GenerateXML(vehicle, editor::Sprites());
        benchmark::DoNotOptimize(document.data());
    }
    // The number of sprites the last listing found, 500 when every file was read.
    state.counters["sprites"] = double(editor::Sprites().size());
}
BENCHMARK(BM_Generate)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
