/*
 * Holds the program's settings as one shared object whose defaults point every folder at the
 * program folder.
 */
#include "app/vehicle/settings.h"

#include "platform/program_info.h"

namespace editor {

ProgramSettings DefaultSettings(const QString& programFolder)
{
    ProgramSettings s;
    s.DisplayBalloonTips = true;
    s.DefaultWorkingFolder = programFolder;
    s.DefaultDATFolder = programFolder;
    s.DefaultMSTSFolder = programFolder;
    s.DefaultGraphicsFolder = programFolder;
    s.WorkingFolder = programFolder;
    s.MSTSFolder = programFolder;
    return s;
}

ProgramSettings& Settings()
{
    // Built on the first call from platform::ProgramFolder; after that, every caller gets the same
    // mutable object, so a change made through the reference is seen everywhere.
    static ProgramSettings settings = DefaultSettings(platform::ProgramFolder());
    return settings;
}

} // namespace editor
