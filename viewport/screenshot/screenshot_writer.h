#pragma once

#include <QString>

#include "platform/d3d/d3d8.h"

class QWidget;

namespace orbicam {

// Saves the device's last frame as the next numbered screenshot: a Windows bitmap at the location
// prefix & the three-digit number, turned into a JPEG of quality 95 when saveAsJpg is on (the
// bitmap deleted once the JPEG is written), and advances the number in the settings store. A
// prefix whose look-up fails is reported once in a message box and replaced by the library's
// folder for good; a folder that is not there gets no file and no message. Only a missing back
// buffer goes to the caller; every later failure is passed over.
d3d::HRESULT saveScreenshot(const d3d::Direct3DDevice8Ptr& device, QString& screenshotLocation, bool saveAsJpg,
                            const QString& libraryFolder, QWidget* owner);

} // namespace orbicam
