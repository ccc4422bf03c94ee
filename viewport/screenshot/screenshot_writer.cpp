#include "viewport/screenshot/screenshot_writer.h"

#include <QFile>
#include <QImage>

#include "platform/atomic_file.h"
#include "platform/d3d/image_file.h"
#include "platform/prompts.h"
#include "viewport/screenshot/screenshot_file.h"
#include "viewport/screenshot/screenshot_number.h"

namespace orbicam {

using namespace d3d;

namespace {

const QString kLibraryTitle = QStringLiteral("Lumarch");
constexpr int kJpegQuality = 95;

// The surface as a 24-bit bitmap file. It replaces an older file in one step but does not wait
// for the disk: a host saves a screenshot per frame, and a picture lost to a power cut is taken
// again, while waiting would hold every frame up for milliseconds.
bool writeBitmap(const Direct3DSurface8Ptr& surface, const QString& path)
{
    const QImage image = surface->ToImage();
    if (image.isNull())
        return false;
    const QByteArray bytes = EncodeBitmap24(image);
    return !bytes.isEmpty() && platform::ReplaceFileAtomically(path, bytes);
}

} // namespace

HRESULT saveScreenshot(const Direct3DDevice8Ptr& device, QString& screenshotLocation, bool saveAsJpg,
                       const QString& libraryFolder, QWidget* owner)
{
    if (!device)
        return D3DERR_INVALIDCALL;
    Direct3DSurface8Ptr backBuffer;
    const HRESULT hr = device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &backBuffer);
    if (FAILED(hr))
        return hr;
    const ScreenshotFolder folder = lookUpScreenshotFolder(screenshotLocation);
    if (folder == ScreenshotFolder::LookUpFailed) {
        platform::prompts().messageBox(owner,
                                       QStringLiteral("Screenshot location save error (") + screenshotLocation
                                           + QStringLiteral(")\nThis has been changed to ") + libraryFolder,
                                       platform::vbOKOnly | platform::vbInformation, kLibraryTitle);
        screenshotLocation = libraryFolder;
    }

    // The number advances even when no file is written. When it cannot be stored, the stored one
    // would name every later file too: the first free name is taken instead, so no picture is
    // written over another (a host that deletes the file of the number it wants still gets it).
    std::optional<std::int16_t> n = takeScreenshotNumber();
    if (folder == ScreenshotFolder::Missing)
        return D3D_OK;
    if (!n)
        n = firstFreeScreenshotNumber(screenshotLocation, saveAsJpg);
    if (!n)
        return D3D_OK;
    const QString base = screenshotBaseName(screenshotLocation, *n);
    const QString bitmap = base + QStringLiteral(".bmp");
    // The bitmap goes only once the JPEG stands whole in its place.
    if (writeBitmap(backBuffer, bitmap) && saveAsJpg && BmpToJpeg(bitmap, base + QStringLiteral(".jpg"), kJpegQuality))
        QFile::remove(bitmap);
    return D3D_OK;
}

} // namespace orbicam
