#pragma once

class QWidget;

namespace converter {

// Moves a window so that it stands centred on the window that owns it (its parent widget's
// window); a window without an owner stays where it is.
void CentreOnOwner(QWidget& window);

} // namespace converter
