#pragma once

#include <FreeImage.h>
#include <QFile>
#include <QSize>
#include <QString>
#include <algorithm>

namespace spritetest {

// The measure taken the plain way, to compare with: the whole picture loaded by FreeImage, every
// pixel's index read (a read that fails, in a picture without indexes, keeps the last index, 0 at
// first). *loaded, when given, gets the size of the loaded picture (0 x 0 when it did not load).
inline qint32 measuredThroughFreeImage(const QString& path, QSize* loaded = nullptr)
{
    FreeImage_Initialise(FALSE);
    FIBITMAP* picture = FreeImage_Load(FIF_PNG, QFile::encodeName(path).constData(), 0);
    const int w = picture ? int(FreeImage_GetWidth(picture)) : 0, h = picture ? int(FreeImage_GetHeight(picture)) : 0;
    if (loaded)
        *loaded = QSize(w, h);
    int minLeft = w, maxRight = 0;
    BYTE index = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            FreeImage_GetPixelIndex(picture, unsigned(x), unsigned(y), &index);
            if (index != 255) {
                minLeft = std::min(minLeft, x);
                maxRight = std::max(maxRight, x);
            }
        }
    if (picture)
        FreeImage_Unload(picture);
    FreeImage_DeInitialise();
    return maxRight - minLeft + 1;
}

} // namespace spritetest
