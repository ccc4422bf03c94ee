#include "app/converter/centre_on_owner.h"

#include <QWidget>
#include <QWindow>

#include "app/converter/frame_extents.h"

namespace converter {

void CentreOnOwner(QWidget& window, const FrameEstimate& estimate)
{
    const QWidget* owner = window.parentWidget();
    if (!owner)
        return;
    // A window shown before has its frame. Before its first showing it has none yet, and centring
    // its client area alone would leave it low by half a title bar once the window manager adds one.
    QMargins frame;
    if (const QWindow* handle = window.windowHandle())
        frame = handle->frameMargins();
    if (frame.isNull())
        frame = estimate(window).value_or(QMargins());
    QRect placed = window.geometry().marginsAdded(frame);
    placed.moveCenter(owner->window()->frameGeometry().center());
    // Placed by its client area, which means the same to every window manager whether or not it
    // has framed the window yet.
    window.setGeometry(placed.marginsRemoved(frame));
}

void CentreOnOwner(QWidget& window) { CentreOnOwner(window, EstimatedFrame); }

} // namespace converter
