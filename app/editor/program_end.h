#pragma once

class QWidget;

namespace editor {

// Makes `mainWindow` the window whose closing ends the program, whatever else is open then: the
// other windows are asked once to close (an export in progress stops after the frame it is taking,
// a modal dialog's loop ends) and every running event loop ends, also where a window refused.
void EndProgramWhenClosed(QWidget& mainWindow);

} // namespace editor
