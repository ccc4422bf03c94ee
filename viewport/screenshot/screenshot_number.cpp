/*
 * Turns the stored setting text into a 16-bit number, steps it with wrap-around, and forms the
 * three-character file base name. takeScreenshotNumber reads and advances the setting in one
 * locked update; readScreenshotNumber and storeScreenshotNumber read and write it separately.
 */
#include "viewport/screenshot/screenshot_number.h"

#include <cmath>

#include "platform/settings_store.h"

namespace orbicam {

std::int16_t screenshotNumberFromText(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return 0;
    // "2.5" gives 2 and "3.5" gives 4.
    const double rounded = std::nearbyint(value); // the default rounding mode: halves to even
    // Out-of-range values are caught before the cast: "40000" gives 0.
    if (rounded < -32768.0 || rounded > 32767.0)
        return 0;
    return static_cast<std::int16_t>(rounded);
}

std::int16_t nextScreenshotNumber(std::int16_t n)
{
    return n == 32767 ? std::int16_t(-32768) : std::int16_t(n + 1);
}

QString screenshotBaseName(const QString& prefix, std::int16_t n)
{
    return prefix + (QStringLiteral("00") + QString::number(n)).right(3);
}

std::int16_t readScreenshotNumber()
{
    return screenshotNumberFromText(platform::GetSetting(QLatin1String(kScreenshotApplication),
                                                         QLatin1String(kScreenshotSection),
                                                         QLatin1String(kScreenshotKey), QStringLiteral("0")));
}

std::optional<std::int16_t> takeScreenshotNumber()
{
    std::int16_t n = 0;
    // Called inside the store's update with the stored text, or "0" when none is stored; it keeps
    // the parsed number in n and returns the text of the next number to store.
    const auto advance = [&n](const QString& stored) {
        n = screenshotNumberFromText(stored);
        return QString::number(nextScreenshotNumber(n));
    };
    if (!platform::UpdateSetting(QLatin1String(kScreenshotApplication), QLatin1String(kScreenshotSection),
                                 QLatin1String(kScreenshotKey), QStringLiteral("0"), advance,
                                 platform::SaveDurability::Undurable))
        return std::nullopt;
    // The number that was read: the setting now holds the one after it.
    return n;
}

void storeScreenshotNumber(std::int16_t n)
{
    platform::SaveSetting(QLatin1String(kScreenshotApplication), QLatin1String(kScreenshotSection),
                          QLatin1String(kScreenshotKey), QString::number(n), platform::SaveDurability::Undurable);
}

} // namespace orbicam
