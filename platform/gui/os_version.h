#pragma once

class QComboBox;
class QWidget;

// The operating-system facts that decide whether fields can show help balloons.
namespace platform {

struct OsVersion {
    int major = 0;
    int minor = 0;
};

// The version this platform layer reports. Our balloons are drawn by the program itself, so the
// platform offers everything that the balloon-tip rule asks of the system.
OsVersion ReportedOsVersion();

// The rule: major + minor / 10 must reach 5.1 (XP); 5.0 does not, 5.1, 6.0 and later do.
bool IsWindowsXPOrLater(int major, int minor);
// The rule applied to the version this platform reports.
bool IsWindowsXPOrLater();

// Program-wide answer of IsWindowsXPOrLater, worked out once: the main window sets it when it
// starts; until then the first reader computes it.
bool IsXP();
void setIsXP(bool value);

// The edit part of an option list, where its balloon goes; nullptr when the list has none.
QWidget* GetComboEditWindow(QComboBox* combo);

} // namespace platform
