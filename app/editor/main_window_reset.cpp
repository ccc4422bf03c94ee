// The new-vehicle reset and the vehicle status text.
#include <QApplication>
#include <QCursor>

#include "app/vehicle/blank_text.h"
#include "app/editor/main_window.h"
#include "app/editor/wait_cursor.h"
#include "platform/gui/controls/rich_edit.h"
#include "platform/gui/controls/status_bar.h"

namespace editor {

void frmMain::NewVehicle()
{
    WaitCursor hourglass;
    resetting_ = true;
    // Option fields, the compatible list and the text fields, in the order their reactions rely on.
    definition_.reset();
    xmlBox_->setText(QString());
    ShowXmlStatus();
    definition_.setText(QStringLiteral("txtCompatible"), QString());
    UpdateVehicleInfo();
    resetting_ = false;
}

void frmMain::UpdateVehicleInfo()
{
    statusBar_->setPanelText(QStringLiteral("vehicleinfo"),
                             QStringLiteral("%1 (%2)")
                                 .arg(TrimBlanks(definition_.text(QStringLiteral("txtInternalName"))),
                                      TrimBlanks(definition_.text(QStringLiteral("txtDescriptionUS")))));
}

} // namespace editor
