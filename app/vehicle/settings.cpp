#include "app/vehicle/settings.h"

#include "platform/program_info.h"

namespace editor {

ProgramSettings DefaultSettings()
{
    // ProgramFolder() already ends with the separator.
    const QString folder = platform::ProgramFolder();
    ProgramSettings s;
    s.DisplayBalloonTips = true;
    s.DefaultWorkingFolder = folder;
    s.DefaultDATFolder = folder;
    s.DefaultMSTSFolder = folder;
    s.DefaultGraphicsFolder = folder;
    s.WorkingFolder = folder;
    s.MSTSFolder = folder;
    return s;
}

ProgramSettings& Settings()
{
    static ProgramSettings settings = DefaultSettings();
    return settings;
}

} // namespace editor
