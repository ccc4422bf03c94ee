#pragma once

#include <QString>
#include <cstdint>
#include <optional>

// The file side of a screenshot: looking the screenshot prefix up, choosing a free file number
// when the stored one cannot be kept, and the bitmap's conversion to JPEG.
namespace orbicam {

// What looking the prefix up finds. The prefix names files in its folder (everything up to the
// last '/'; the current folder when it has none).
enum class ScreenshotFolder {
    Present,      // a folder that can be listed: the screenshot is written there
    Missing,      // no such folder (or a file in its place): nothing is found, nothing is written
    LookUpFailed, // the look-up itself fails: a name the file system cannot hold (a NUL, a name or
                  // path too long, a loop of links), a folder on the way that may not be searched,
                  // the folder may not be listed, or the file system reports an error
};
ScreenshotFolder lookUpScreenshotFolder(const QString& prefix);

// The lowest number (0 to 999, the numbers the three-digit names can tell apart) whose files are
// not there yet: the bitmap, and with saveAsJpg the JPEG. Nothing when every name is taken.
std::optional<std::int16_t> firstFreeScreenshotNumber(const QString& prefix, bool saveAsJpg);

// Writes a baseline JPEG of the given quality (1 to 100) from a 24- or 32-bit bitmap file; the
// alpha channel is dropped. The JPEG replaces an older file in one step once it is whole, so a
// failed write (a full disk, a folder or a read-only file of that name) leaves no file or a part
// of one. False when the bitmap cannot be read or the JPEG cannot be written.
bool BmpToJpeg(const QString& bmpPath, const QString& jpegPath, int quality);

} // namespace orbicam
