// The new-vehicle reset and the vehicle status text.
#include <QApplication>
#include <QCursor>

#include "app/editor/main_window.h"
#include "platform/controls/rich_edit.h"
#include "platform/controls/status_bar.h"

namespace editor {
namespace {

// Only the blank goes; tabs and other white space stay.
QString TrimBlanks(const QString& text)
{
    qsizetype begin = 0, end = text.size();
    while (begin < end && text.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(begin, end - begin);
}

// The hourglass for as long as the reset runs, whatever way it ends.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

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
