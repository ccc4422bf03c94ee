#include <QCursor>
#include <QDrag>
#include <QDragEnterEvent>

#include "viewport/canvas/drag_data.h"
#include "viewport/canvas/input_codes.h"
#include "viewport/canvas/sf_canvas.h"

// Drag and drop, both ways. As a drop target (OLEDropMode manual, 1) the control asks the host
// about every drag over it and about the drop, and reports the host's effect back to the drag's
// source; as a source (OLEDrag) it lets the host fill the data, narrow the allowed effects, choose
// the cursors and supply offered data on demand. Effects: none 0, copy 1, move 2.
namespace orbicam {

namespace {

enum DragOverState : qint16 { kDragEnter = 0, kDragLeave = 1, kDragOver = 2 };

qint32 effectOf(Qt::DropAction action)
{
    switch (action) {
    case Qt::CopyAction: return 1;
    case Qt::MoveAction: return 2;
    default: return 0;
    }
}

qint32 effectsOf(Qt::DropActions actions)
{
    return (actions & Qt::CopyAction ? 1 : 0) | (actions & Qt::MoveAction ? 2 : 0);
}

Qt::DropActions actionsOf(qint32 effects)
{
    Qt::DropActions a;
    if (effects & 1)
        a |= Qt::CopyAction;
    if (effects & 2)
        a |= Qt::MoveAction;
    return a;
}

// The action of a host's answer: the source's proposal when the answer includes it, else copy,
// else move. An effect the source does not allow is none: the target cannot claim it.
Qt::DropAction answeredAction(qint32 effect, const QDropEvent& event)
{
    const Qt::DropActions allowed = actionsOf(effect) & event.possibleActions();
    if (allowed & event.proposedAction())
        return event.proposedAction();
    if (allowed & Qt::CopyAction)
        return Qt::CopyAction;
    if (allowed & Qt::MoveAction)
        return Qt::MoveAction;
    return Qt::IgnoreAction;
}

// Takes the host's answer to a drag or a drop: its action, or a refusal.
void answer(QDropEvent& event, qint32 effect)
{
    const Qt::DropAction action = answeredAction(effect, event);
    if (action == Qt::IgnoreAction) {
        event.ignore();
        return;
    }
    event.setDropAction(action);
    event.accept();
}

} // namespace

void sfCanvas::dragEnterEvent(QDragEnterEvent* event)
{
    qint32 effect = effectsOf(event->possibleActions());
    emit OLEDragOver(event->mimeData(), effect, buttonCode(event->buttons()), shiftState(event->modifiers()),
                     toTwipsX(event->position().x()), toTwipsY(event->position().y()), kDragEnter);
    answer(*event, effect);
    // A drag that cannot drop here yet keeps coming: the host is asked again at every move.
    event->accept();
}

void sfCanvas::dragMoveEvent(QDragMoveEvent* event)
{
    qint32 effect = effectsOf(event->possibleActions());
    emit OLEDragOver(event->mimeData(), effect, buttonCode(event->buttons()), shiftState(event->modifiers()),
                     toTwipsX(event->position().x()), toTwipsY(event->position().y()), kDragOver);
    answer(*event, effect);
}

void sfCanvas::dragLeaveEvent(QDragLeaveEvent*)
{
    const QPointF at = mapFromGlobal(QCursor::pos());
    qint32 effect = 0;
    emit OLEDragOver(nullptr, effect, 0, 0, toTwipsX(at.x()), toTwipsY(at.y()), kDragLeave);
}

void sfCanvas::dropEvent(QDropEvent* event)
{
    qint32 effect = effectsOf(event->possibleActions());
    emit OLEDragDrop(event->mimeData(), effect, buttonCode(event->buttons()), shiftState(event->modifiers()),
                     toTwipsX(event->position().x()), toTwipsY(event->position().y()));
    answer(*event, effect);
}

qint32 sfCanvas::OLEDrag()
{
    auto* data = new DragData([this](DragData& d, const QString& mimeType) {
        emit OLESetData(&d, clipboardFormatOf(mimeType));
    });
    qint32 allowed = 1 | 2;
    emit OLEStartDrag(data, allowed);
    if (actionsOf(allowed) == Qt::IgnoreAction) {
        delete data;
        emit OLECompleteDrag(0);
        return 0;
    }
    // Qt deletes a drag it has run; one that did not run goes with the control.
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    connect(drag, &QDrag::actionChanged, this, [this, drag](Qt::DropAction action) {
        bool defaultCursors = true;
        emit OLEGiveFeedback(effectOf(action), defaultCursors);
        // Without the default cursors the drag shows the control's cursor picture, which the host
        // chose; a cursor of a standard shape has no picture to show, so the default stays.
        drag->setDragCursor(defaultCursors ? QPixmap() : cursor().pixmap(), action);
    });
    const qint32 effect = effectOf(runDrag(*drag, actionsOf(allowed)));
    emit OLECompleteDrag(effect);
    return effect;
}

Qt::DropAction sfCanvas::runDrag(QDrag& drag, Qt::DropActions allowed)
{
    return drag.exec(allowed);
}

void sfCanvas::OLEDropMode(qint16 mode)
{
    oleDropMode_ = mode;
    setAcceptDrops(mode == 1);
}

} // namespace orbicam
