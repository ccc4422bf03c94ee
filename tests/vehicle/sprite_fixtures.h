#pragma once

#include <QImage>
#include <QString>
#include <functional>

// Small sprite pictures for the sprite tests, written as PNG files.
namespace spritetest {

constexpr int kBackground = 255;

// An 8-bit palette picture: every pixel index comes from pixel(x, y); background is 255.
inline bool WritePalettePng(const QString& path, int width, int height,
                            const std::function<int(int, int)>& pixel = {})
{
    QImage image(width, height, QImage::Format_Indexed8);
    QList<QRgb> colours;
    for (int i = 0; i < 256; ++i)
        colours << qRgb(i, 255 - i, i / 2);
    image.setColorTable(colours);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, pixel ? pixel(x, y) : kBackground);
    return image.save(path, "PNG");
}

} // namespace spritetest

#include <QFile>
#include <csetjmp>
#include <png.h>
#include <vector>

namespace spritetest {

// A PNG file of any kind libpng writes: colourType and bitDepth as in the file's header, sample(x, y,
// channel) the raw sample values; a palette picture gets 2^bitDepth grey entries; transparent adds a
// tRNS chunk (for grey: level 0 transparent; for palette: entry 0); fileGamma > 0 a gAMA chunk.
struct PngKind {
    int colourType = PNG_COLOR_TYPE_PALETTE;
    int bitDepth = 8;
    bool interlaced = false;
    bool transparent = false;
    double fileGamma = 0;
};

inline bool WritePng(const QString& path, int width, int height, const PngKind& kind,
                     const std::function<unsigned(int, int, int)>& sample)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<png_byte> bytes;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(
        png, &bytes,
        [](png_structp p, png_bytep data, size_t length) {
            auto* out = static_cast<std::vector<png_byte>*>(png_get_io_ptr(p));
            out->insert(out->end(), data, data + length);
        },
        nullptr);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), kind.bitDepth, kind.colourType,
                 kind.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette(std::size_t(1) << std::min(kind.bitDepth, 8));
    for (std::size_t i = 0; i < palette.size(); ++i)
        palette[i].red = palette[i].green = palette[i].blue = png_byte(i * 255 / (palette.size() - 1));
    png_byte opaqueNot = 0;
    png_color_16 transparentLevel{};
    if (kind.colourType == PNG_COLOR_TYPE_PALETTE)
        png_set_PLTE(png, info, palette.data(), int(palette.size()));
    if (kind.transparent)
        png_set_tRNS(png, info, &opaqueNot, 1, &transparentLevel);
    if (kind.fileGamma > 0)
        png_set_gAMA(png, info, kind.fileGamma);
    png_write_info(png, info);
    const int channels = png_get_channels(png, info);
    const int bitsPerPixel = channels * kind.bitDepth;
    const int passes = png_set_interlace_handling(png);
    std::vector<png_byte> row((std::size_t(width) * bitsPerPixel + 7) / 8);
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 0; y < height; ++y) {
            std::fill(row.begin(), row.end(), png_byte(0));
            for (int x = 0; x < width; ++x)
                for (int c = 0; c < channels; ++c) {
                    const unsigned v = sample(x, y, c);
                    const std::size_t bit = std::size_t(x * channels + c) * kind.bitDepth;
                    if (kind.bitDepth == 16) {
                        row[bit / 8] = png_byte(v >> 8);
                        row[bit / 8 + 1] = png_byte(v);
                    } else {
                        row[bit / 8] |= png_byte(v << (8 - kind.bitDepth - bit % 8));
                    }
                }
            png_write_row(png, row.data());
        }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) == qint64(bytes.size());
}

} // namespace spritetest
