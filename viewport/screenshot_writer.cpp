#include "viewport/screenshot_writer.h"

#include <QFile>

#include "platform/prompts.h"
#include "viewport/screenshot_file.h"
#include "viewport/screenshot_number.h"

namespace orbicam {

using namespace d3d;

namespace {

const QString kLibraryTitle = QStringLiteral("Lumarch");
constexpr int kJpegQuality = 95;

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
    D3DSURFACE_DESC desc;
    RECT source;
    if (SUCCEEDED(backBuffer->GetDesc(&desc))) {
        source.right = static_cast<LONG>(desc.Width);
        source.bottom = static_cast<LONG>(desc.Height);
    }

    if (!screenshotLocationReachable(screenshotLocation)) {
        platform::prompts().messageBox(owner,
                                       QStringLiteral("Screenshot location save error (") + screenshotLocation
                                           + QStringLiteral(")\nThis has been changed to ") + libraryFolder,
                                       platform::vbOKOnly | platform::vbInformation, kLibraryTitle);
        screenshotLocation = libraryFolder;
    }

    const std::int16_t n = readScreenshotNumber();
    const QString base = screenshotBaseName(screenshotLocation, n);
    const QString bitmap = base + QStringLiteral(".bmp");
    D3DXSaveSurfaceToFile(bitmap, D3DXIFF_BMP, backBuffer, nullptr, &source);
    if (saveAsJpg) {
        BmpToJpeg(bitmap, base + QStringLiteral(".jpg"), kJpegQuality);
        QFile::remove(bitmap);
    }
    storeScreenshotNumber(nextScreenshotNumber(n));
    return D3D_OK;
}

} // namespace orbicam
