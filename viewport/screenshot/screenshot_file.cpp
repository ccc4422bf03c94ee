#include "viewport/screenshot/screenshot_file.h"

#include <FreeImage.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace orbicam {
namespace {

// Releases a FreeImage bitmap on every path out.
struct Bitmap {
    FIBITMAP* dib = nullptr;
    explicit Bitmap(FIBITMAP* d) : dib(d) {}
    ~Bitmap()
    {
        if (dib)
            FreeImage_Unload(dib);
    }
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;
};

} // namespace

bool screenshotLocationReachable(const QString& prefix)
{
    if (prefix.contains(QChar(0)))
        return false;
    const QString native = QDir::fromNativeSeparators(prefix);
    const qsizetype slash = native.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash < 0 ? QStringLiteral(".") : slash == 0 ? QStringLiteral("/") : native.left(slash);
    const QFileInfo info(folder);
    return info.isDir() && info.isReadable() && info.isExecutable();
}

bool BmpToJpeg(const QString& bmpPath, const QString& jpegPath, int quality)
{
    const QByteArray source = QFile::encodeName(bmpPath);
    const QByteArray target = QFile::encodeName(jpegPath);
    Bitmap bitmap(FreeImage_Load(FIF_BMP, source.constData(), BMP_DEFAULT));
    if (!bitmap.dib)
        return false;
    const unsigned bpp = FreeImage_GetBPP(bitmap.dib);
    if (FreeImage_GetImageType(bitmap.dib) != FIT_BITMAP || (bpp != 24 && bpp != 32))
        return false;
    // JPEG holds no alpha: a 32-bit bitmap is written from its colour channels.
    Bitmap rgb(bpp == 32 ? FreeImage_ConvertTo24Bits(bitmap.dib) : nullptr);
    FIBITMAP* image = bpp == 32 ? rgb.dib : bitmap.dib;
    if (!image)
        return false;
    // Baseline (no JPEG_PROGRESSIVE), the quality given as the flag's low bits.
    return FreeImage_Save(FIF_JPEG, image, target.constData(), quality & 0x7F) != FALSE;
}

} // namespace orbicam
