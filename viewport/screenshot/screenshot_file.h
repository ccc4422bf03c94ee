#pragma once

#include <QString>

// The file side of a screenshot: whether the screenshot prefix can be looked up at all, and the
// bitmap's conversion to JPEG.
namespace orbicam {

// The prefix names files in its folder (everything up to the last separator; the current folder
// when it has none). The look-up fails when that folder cannot be listed: it does not exist, is
// not a folder, may not be read or has an impossible name. Finding no file that starts with the
// prefix is no failure.
bool screenshotLocationReachable(const QString& prefix);

// Writes a baseline JPEG of the given quality (1 to 100) from a 24- or 32-bit bitmap file; the
// alpha channel is dropped. False when the bitmap cannot be read or the JPEG cannot be written.
bool BmpToJpeg(const QString& bmpPath, const QString& jpegPath, int quality);

} // namespace orbicam
