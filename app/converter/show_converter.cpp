#include <QPointer>

#include "app/converter/canvas_ports.h"
#include "app/converter/converter_services.h"
#include "app/converter/converter_window.h"

namespace converter {

void showConverter(QWidget* owner, const ConverterServices& services, platform::WindowPlacement& placement)
{
    // One window for the program; closing it unloads it, and the next command builds a fresh one.
    static QPointer<frmMSTS2Tarnwick> window;
    if (!window) {
        window = new frmMSTS2Tarnwick(owner, services, MakeCanvasViewer, MakeShapeModel, kSnapshotPause);
        window->setAttribute(Qt::WA_DeleteOnClose);
        platform::CentreWhenShown(*window, platform::Centring::OnOwner, placement);
    }
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace converter
