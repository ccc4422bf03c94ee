#pragma once

#include <QString>

// The program's version information and its folder.
namespace platform {

struct ProgramVersion {
    int major = 0;
    int minor = 8;
    int revision = 0;
    int build = 0;
};

// "Plinthwork for Tarnwick": the file description, caption start and title of every message box.
QString ProgramDescription();
ProgramVersion ProgramFileVersion();

// The folder that holds the executable (settings file, sounds/, readme.txt, the outside compiler),
// ending with the separator. Tests may point it elsewhere.
QString ProgramFolder();
void setProgramFolder(const QString& folder);

// The program's file name without extension ("plinthwork").
QString ProgramName();

} // namespace platform
