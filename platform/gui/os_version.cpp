/*
 * Decides whether fields may show balloon tips by applying a major-plus-tenth-of-minor rule to a
 * fixed reported version, 5.1, which meets the 5.1 threshold. IsXP keeps the program-wide answer
 * in a function-local optional that it fills on first read and that setIsXP may overwrite at any
 * time.
 */
#include "platform/gui/os_version.h"

#include <optional>

#include <QComboBox>
#include <QLineEdit>

namespace platform {
namespace {
// The first version with balloon tips on edit controls, as major + minor / 10.
constexpr double kFirstBalloonVersion = 5.1;
constexpr OsVersion kReportedVersion{5, 1};

std::optional<bool>& cachedIsXP()
{
    static std::optional<bool> value;
    return value;
}
} // namespace

OsVersion ReportedOsVersion() { return kReportedVersion; }

bool IsWindowsXPOrLater(int major, int minor)
{
    const double version = static_cast<double>(major) + static_cast<double>(minor) / 10.0;
    return version >= kFirstBalloonVersion;
}

bool IsWindowsXPOrLater()
{
    const OsVersion version = ReportedOsVersion();
    return IsWindowsXPOrLater(version.major, version.minor);
}

bool IsXP()
{
    std::optional<bool>& value = cachedIsXP();
    if (!value)
        value = IsWindowsXPOrLater();
    return *value;
}

void setIsXP(bool value) { cachedIsXP() = value; }

QWidget* GetComboEditWindow(QComboBox* combo)
{
    if (!combo)
        return nullptr;
    return combo->lineEdit();
}

} // namespace platform
