#pragma once

#include <QDialog>
#include <QString>
#include <functional>

#include "platform/gui/window_placement.h"

class QLabel;
class QPushButton;

namespace orbicam {

// The library's version as its About window shows it.
struct LibraryVersion {
    int major = 0;
    int minor = 0;
    int revision = 0;
};
LibraryVersion libraryVersion();
// "Version 1.0.58": each part as a plain decimal number.
QString versionLine(const LibraryVersion& version);

// Registry roots as GetKeyValue takes them.
inline constexpr long kHKeyLocalMachine = static_cast<long>(0x80000002L);

// "About sfCanvas OCX": the library's name, version and purpose, credits, and the way to the
// system-information program.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    // Starts a program with an argument list; false when it could not be started.
    using ProgramStarter = std::function<bool(const QString& program)>;

    // Opens centred on the screen through `placement`.
    explicit frmAbout(QWidget* parent = nullptr, platform::WindowPlacement& placement = platform::ProgramPlacement());

    // Shows the library's About window modal, without an owner, loaded afresh; returns when it is
    // closed. While it is open there is no second one: it is brought to the front instead.
    static void showAbout();

    // Reads a string value of the per-user registry file: the value named subKeyRef under the key
    // keyName of the root keyRoot, names in any letter case. False and an empty keyVal when the
    // key or the value is missing.
    static bool GetKeyValue(long keyRoot, const QString& keyName, const QString& subKeyRef, QString& keyVal);

    // Starts the system-information program named in the registry, or says it is unavailable.
    void StartSysInfo();
    // Replaces the way programs are started (tests).
    void setProgramStarter(ProgramStarter starter) { starter_ = std::move(starter); }

    void Form_Load();

    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblDescription = nullptr;
    QLabel* lblDisclaimer = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdSysInfo = nullptr;

private:
    void buildControls();

    QLabel* picIcon = nullptr;
    ProgramStarter starter_;
};

} // namespace orbicam
