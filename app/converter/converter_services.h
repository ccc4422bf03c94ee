#pragma once

#include <QString>
#include <functional>

#include "platform/file_dialog.h"
#include "platform/gui/window_placement.h"

class QWidget;

// What the converter takes from the program it runs in: two of its folders, its shared file-dialog
// record and its About window. The program fills in every member; the converter calls nothing else
// of it.
namespace converter {

struct ConverterServices {
    // Start folder of the shape dialog; the converter moves it to the folder of each opened shape.
    std::function<QString()> getMSTSFolder;
    std::function<void(const QString&)> setMSTSFolder;
    // The folder under which each shape's frames get a folder of their own.
    std::function<QString()> getDefaultGraphicsFolder;
    // The program's one open/save dialog record.
    std::function<platform::FileDialogRecord&()> fileDialog;
    // Shows the program's About window modal; `owner` is the window that asks.
    std::function<void(QWidget* owner)> showAbout;
};

// Shows the program's one converter window, modeless and owned by `owner`; creates it first when
// it is not open, and brings it forward when it is. A window it creates opens centred on its owner
// through `placement`.
void showConverter(QWidget* owner, const ConverterServices& services,
                   platform::WindowPlacement& placement = platform::ProgramPlacement());

} // namespace converter
