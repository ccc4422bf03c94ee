// Makes the two pictures the viewport library draws its sky with, into the folder given:
//   sky.jpg  the dome's picture seen from below, zenith at the centre, horizon at the edge circle:
//            a blue gradient that pales toward the horizon, with soft clouds;
//   sun.dds  a round sun with a soft glowing edge, uncompressed 32-bit ARGB with alpha.
// Run at build time; the output is the same on every run.
#include <FreeImage.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kSkySize = 512;
constexpr int kSunSize = 128;

// Smooth value noise over a wrapping lattice, so the clouds have no seam.
double lattice(int x, int y, int period, std::uint32_t seed)
{
    x = ((x % period) + period) % period;
    y = ((y % period) + period) % period;
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u + seed;
    h = (h ^ (h >> 13)) * 1274126177u;
    return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0;
}

double valueNoise(double x, double y, int period, std::uint32_t seed)
{
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const double fx = x - x0, fy = y - y0;
    const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const double a = lattice(x0, y0, period, seed), b = lattice(x0 + 1, y0, period, seed);
    const double c = lattice(x0, y0 + 1, period, seed), d = lattice(x0 + 1, y0 + 1, period, seed);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

double clouds(double u, double v)
{
    double sum = 0, amplitude = 0.5;
    int period = 6;
    for (int octave = 0; octave < 5; ++octave) {
        sum += amplitude * valueNoise(u * period, v * period, period, 1013u * (octave + 1));
        amplitude *= 0.5;
        period *= 2;
    }
    return sum;
}

double mix(double a, double b, double t) { return a + (b - a) * t; }

std::uint8_t byteOf(double value) { return static_cast<std::uint8_t>(std::clamp(value, 0.0, 255.0) + 0.5); }

bool writeSky(const std::string& path)
{
    FIBITMAP* dib = FreeImage_Allocate(kSkySize, kSkySize, 24);
    if (!dib)
        return false;
    for (int y = 0; y < kSkySize; ++y) {
        // FreeImage keeps rows bottom-up.
        BYTE* row = FreeImage_GetScanLine(dib, kSkySize - 1 - y);
        for (int x = 0; x < kSkySize; ++x) {
            const double u = (x + 0.5) / kSkySize, v = (y + 0.5) / kSkySize;
            // 0 at the zenith, 1 on the horizon circle.
            const double r = std::min(1.0, std::hypot(u - 0.5, v - 0.5) * 2.0);
            const double t = r * r;
            double red = mix(52, 190, t), green = mix(105, 215, t), blue = mix(190, 240, t);
            // Clouds thin out toward the horizon haze.
            const double cover = std::clamp((clouds(u, v) - 0.48) * 3.2, 0.0, 1.0) * (1.0 - 0.5 * t);
            red = mix(red, 245, cover);
            green = mix(green, 247, cover);
            blue = mix(blue, 250, cover);
            row[FI_RGBA_RED + 3 * x] = byteOf(red);
            row[FI_RGBA_GREEN + 3 * x] = byteOf(green);
            row[FI_RGBA_BLUE + 3 * x] = byteOf(blue);
        }
    }
    const bool ok = FreeImage_Save(FIF_JPEG, dib, path.c_str(), 90) != FALSE;
    FreeImage_Unload(dib);
    return ok;
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

bool writeSun(const std::string& path)
{
    std::vector<std::uint8_t> out{'D', 'D', 'S', ' '};
    // DDSURFACEDESC2: caps, height, width, pitch and pixel format given; no mipmaps.
    put32(out, 124);
    put32(out, 0x1 | 0x2 | 0x4 | 0x8 | 0x1000);
    put32(out, kSunSize);
    put32(out, kSunSize);
    put32(out, kSunSize * 4);
    put32(out, 0); // depth
    put32(out, 0); // mipmap count
    for (int i = 0; i < 11; ++i)
        put32(out, 0);
    // DDPIXELFORMAT: RGB with alpha, 32 bits, A8R8G8B8.
    put32(out, 32);
    put32(out, 0x40 | 0x1);
    put32(out, 0);
    put32(out, 32);
    put32(out, 0x00FF0000);
    put32(out, 0x0000FF00);
    put32(out, 0x000000FF);
    put32(out, 0xFF000000);
    put32(out, 0x1000); // DDSCAPS_TEXTURE
    for (int i = 0; i < 4; ++i)
        put32(out, 0);
    const double centre = kSunSize / 2.0;
    const double disc = kSunSize * 0.22;
    for (int y = 0; y < kSunSize; ++y) {
        for (int x = 0; x < kSunSize; ++x) {
            const double r = std::hypot(x + 0.5 - centre, y + 0.5 - centre);
            double alpha, warmth;
            if (r <= disc) {
                alpha = 1.0;
                warmth = r / disc * 0.3;
            } else {
                // The glow fades to nothing at the square's inscribed circle.
                const double t = std::clamp((r - disc) / (centre - disc), 0.0, 1.0);
                alpha = std::pow(1.0 - t, 2.2) * 0.85;
                warmth = 0.3 + 0.7 * t;
            }
            const std::uint32_t argb = std::uint32_t(byteOf(alpha * 255)) << 24 | std::uint32_t(255) << 16
                | std::uint32_t(byteOf(mix(250, 215, warmth))) << 8 | byteOf(mix(235, 120, warmth));
            put32(out, argb);
        }
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(file.flush());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sky_assets <output folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    if (!writeSky(folder + "/sky.jpg")) {
        std::fprintf(stderr, "make_sky_assets: cannot write %s/sky.jpg\n", folder.c_str());
        return 1;
    }
    if (!writeSun(folder + "/sun.dds")) {
        std::fprintf(stderr, "make_sky_assets: cannot write %s/sun.dds\n", folder.c_str());
        return 1;
    }
    return 0;
}
