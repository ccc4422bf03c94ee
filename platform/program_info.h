#pragma once

#include <QString>

// The program's version information and its folder.
namespace platform {

struct ProgramVersion {
    int major = 0;
    int minor = 0;
    int revision = 0;
    int build = 0;
};

// "Plinthwork for Tarnwick": the file description, caption start and title of every message box.
QString ProgramDescription();
// The project's version as the build states it: major, minor, patch as revision, tweak as build.
ProgramVersion ProgramFileVersion();
// The version as captions and the About window show it: major, minor in at least two digits, and
// " Alpha" for revision 0 or " Beta" for revision 1 ("0.08 Alpha", "1.12 Beta", "2.03").
QString VersionText(const ProgramVersion& version);

// The folder that holds the executable (settings file, sounds/, readme.txt, the outside compiler),
// ending with the separator. The program hands it to the windows that use those files.
QString ProgramFolder();

// The program's file name without extension ("plinthwork").
QString ProgramName();

} // namespace platform
