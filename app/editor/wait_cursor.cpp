#include "app/editor/wait_cursor.h"

#include <QApplication>

namespace editor {

WaitCursor::WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }

WaitCursor::~WaitCursor() { release(); }

void WaitCursor::release()
{
    if (active_)
        QApplication::restoreOverrideCursor();
    active_ = false;
}

} // namespace editor
