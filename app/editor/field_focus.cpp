#include "app/editor/field_focus.h"

#include <QFocusEvent>
#include <QWidget>

namespace editor {
namespace {

// Reasons for which the focus leaves and comes back to the same field without the user moving it.
bool StaysWithField(Qt::FocusReason reason)
{
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
           reason == Qt::MenuBarFocusReason;
}

} // namespace

FieldFocusWatcher::FieldFocusWatcher(Handler gotFocus, Handler lostFocus, QObject* parent)
    : QObject(parent), gotFocus_(std::move(gotFocus)), lostFocus_(std::move(lostFocus))
{
}

void FieldFocusWatcher::watch(QWidget* field)
{
    if (field)
        field->installEventFilter(this);
}

bool FieldFocusWatcher::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut)
        return QObject::eventFilter(watched, event);
    auto* field = static_cast<QWidget*>(watched);
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (event->type() == QEvent::FocusIn) {
        if (StaysWithField(reason) && field == focused_)
            return false;
        focused_ = field;
        if (gotFocus_)
            gotFocus_(field);
    } else {
        if (StaysWithField(reason))
            return false;
        if (field == focused_)
            focused_ = nullptr;
        if (lostFocus_)
            lostFocus_(field);
    }
    return false;
}

} // namespace editor
