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
