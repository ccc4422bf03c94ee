#pragma once

#include <QString>
#include <cstdint>
#include <optional>

// The number of the next screenshot file: a per-user setting that saveImage reads and advances, and
// that a host may write first to choose the file's number (the converter writes its frame number).
namespace orbicam {

// Where the number lives in the settings store; the store ignores letter case, so the converter's
// "LastScreenShot" is the same setting.
inline constexpr char kScreenshotApplication[] = "Norvane";
inline constexpr char kScreenshotSection[] = "Lumarch";
inline constexpr char kScreenshotKey[] = "LastScreenshot";

// The stored text as a 16-bit number: a decimal number with optional blanks, sign and fraction,
// rounded halves to even; text, or a number outside -32768 to 32767, counts as 0.
std::int16_t screenshotNumberFromText(const QString& text);
// The number after n, wrapping from 32767 to -32768.
std::int16_t nextScreenshotNumber(std::int16_t n);
// The prefix followed by the last three characters of "00" & n: 7 gives 007, 1000 gives 000 and
// -5 gives 0-5.
QString screenshotBaseName(const QString& prefix, std::int16_t n);

// The number stored for the next file (0 when none is stored yet), and storing one. The number
// changes with every file, so storing it does not wait for the disk (a power cut may cost the
// last step; the store's file itself is always whole).
std::int16_t readScreenshotNumber();
void storeScreenshotNumber(std::int16_t n);
// Reads the number for the next file and stores the one after it as one step under the store's
// lock, so programs saving screenshots at the same time never get the same number. Nothing when
// the number cannot be stored: the store cannot be locked, read or written.
std::optional<std::int16_t> takeScreenshotNumber();

} // namespace orbicam
