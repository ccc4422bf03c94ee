#include "viewport/canvas/sf_canvas.h"

#include "viewport/library_folder.h"
#include "viewport/screenshot/screenshot_writer.h"

// The screenshot settings and saveImage, which hands the back buffer to the screenshot writer.
namespace orbicam {

QString sfCanvas::screenshotLocation() const
{
    return screenshotLocation_;
}

void sfCanvas::screenshotLocation(const QString& prefix)
{
    screenshotLocation_ = prefix;
}

bool sfCanvas::screenshotSaveAsJpg() const
{
    return screenshotSaveAsJpg_;
}

void sfCanvas::screenshotSaveAsJpg(bool on)
{
    screenshotSaveAsJpg_ = on;
}

void sfCanvas::saveImage()
{
    if (!device_)
        raiseNoDevice();
    check(saveScreenshot(device_, screenshotLocation_, screenshotSaveAsJpg_, libraryFolder(), this));
}

} // namespace orbicam
