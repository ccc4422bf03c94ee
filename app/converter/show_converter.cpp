#include <QPointer>

#include "app/converter/canvas_ports.h"
#include "app/converter/centre_on_owner.h"
#include "app/converter/converter_services.h"
#include "app/converter/converter_window.h"

namespace converter {

void showConverter(QWidget* owner, const ConverterServices& services)
{
    // One window for the program; closing it unloads it, and the next command builds a fresh one.
    static QPointer<frmMSTS2Tarnwick> window;
    if (!window) {
        window = new frmMSTS2Tarnwick(owner, services, MakeCanvasViewer, MakeShapeModel);
        window->setAttribute(Qt::WA_DeleteOnClose);
        CentreOnOwner(*window);
    }
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace converter
