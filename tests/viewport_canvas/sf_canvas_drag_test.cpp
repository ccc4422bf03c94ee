#include <QCursor>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QWindow>
#include <gtest/gtest.h>

#include "canvas_fixture.h"
#include "platform/component/by_reference.h"
#include "viewport/canvas/drag_data.h"
#include "viewport/canvas/sf_canvas_dispatch.h"

// Drag and drop as a host drives it through the control's events by name: its answers, stored
// into the events' arguments, decide what the control reports to the other side of the drag.
using namespace orbicam;
namespace pc = platform::component;

namespace {

// Advises a sink on the control's events; `handle` sees each event by name.
struct EventSink {
    EventSink(sfCanvas* canvas, std::function<void(const QString&, const QVariantList&)> handle)
        : object(sfCanvasObject::wrap(canvas))
    {
        object->FindConnectionPoint(kDIID___sfCanvas)->Advise(std::move(handle));
    }
    pc::Ref<sfCanvasObject> object;
};

// A control whose drags do not run the platform's drag loop: a drop target is played here.
class DragRunningCanvas : public sfCanvas {
public:
    using sfCanvas::sfCanvas;
    Qt::DropAction runDrag(QDrag& drag, Qt::DropActions allowed) override
    {
        allowedSeen = allowed;
        emit drag.actionChanged(Qt::CopyAction); // the target would take a copy
        copyCursor = drag.dragCursor(Qt::CopyAction);
        // The target asks for the text twice, and for a format nobody offered.
        delivered << drag.mimeData()->data(QStringLiteral("text/plain"))
                  << drag.mimeData()->data(QStringLiteral("text/plain"))
                  << drag.mimeData()->data(QStringLiteral("text/html"));
        return Qt::CopyAction;
    }
    Qt::DropActions allowedSeen;
    QPixmap copyCursor;
    QList<QByteArray> delivered;
};

} // namespace

TEST(CanvasDrag, TheHostsEffectDecidesTheDragOverAndTheDrop)
{
    CanvasHost host;
    sfCanvas& c = *host.canvas;
    c.OLEDropMode(1);
    QVariant answer;
    QVariantList offered;
    EventSink sink(&c, [&](const QString& event, const QVariantList& args) {
        if (event != QLatin1String("OLEDragDrop") && event != QLatin1String("OLEDragOver"))
            return;
        offered << pc::valueOf(args.at(1));
        if (answer.isValid())
            pc::store(args.at(1), answer);
    });
    QMimeData data;
    data.setText(QStringLiteral("shape.s"));
    struct Case {
        QVariant answer;
        bool accepted;
        Qt::DropAction action;
    } const cases[] = {
        {QVariant(), true, Qt::MoveAction}, // left as offered: the source's proposal (Shift: move)
        {1, true, Qt::CopyAction},
        {2, true, Qt::MoveAction},
        {3, true, Qt::MoveAction},
        {0, false, Qt::IgnoreAction},
        {4, false, Qt::IgnoreAction},       // an effect the source does not allow
    };
    // The drag comes through the host's window, as the window system brings it.
    QWindow* window = host.window.windowHandle();
    ASSERT_NE(window, nullptr);
    for (const Case& k : cases) {
        answer = k.answer;
        offered.clear();
        QDragMoveEvent over(QPoint(30, 30), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                            Qt::ShiftModifier);
        QApplication::sendEvent(window, &over);
        EXPECT_EQ(over.isAccepted(), k.accepted) << k.answer.toInt();
        if (k.accepted)
            EXPECT_EQ(over.dropAction(), k.action) << k.answer.toInt();

        QDropEvent drop(QPointF(30, 30), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                        Qt::ShiftModifier);
        QApplication::sendEvent(window, &drop);
        EXPECT_EQ(drop.isAccepted(), k.accepted) << k.answer.toInt();
        if (k.accepted)
            EXPECT_EQ(drop.dropAction(), k.action) << k.answer.toInt();
        // Entering, moving and dropping: each time the sink is offered what the source allows.
        EXPECT_EQ(offered, (QVariantList{qint32(3), qint32(3), qint32(3)}));
    }
}

TEST(CanvasDrag, ADragTheControlStartsFollowsTheHostsAnswers)
{
    QWidget window;
    auto* c = new DragRunningCanvas(&window, d3d::HookedBackends(d3d::RecordingHooks()));
    QPixmap picture(16, 16);
    picture.fill(Qt::red);
    c->setCursor(QCursor(picture));

    QStringList heard;
    QVariant defaultCursors;
    EventSink sink(c, [&](const QString& event, const QVariantList& args) {
        heard << event;
        if (event == QLatin1String("OLEStartDrag")) {
            auto* data = qobject_cast<QMimeData*>(pc::valueOf(args.at(0)).value<QObject*>());
            ASSERT_NE(data, nullptr);
            data->setData(QStringLiteral("text/plain"), QByteArray()); // offered, data later
            pc::store(args.at(1), 1);                                   // copy only
        } else if (event == QLatin1String("OLEGiveFeedback")) {
            pc::store(args.at(1), defaultCursors);
        } else if (event == QLatin1String("OLESetData")) {
            EXPECT_EQ(pc::valueOf(args.at(1)).toInt(), 1) << "text";
            auto* data = qobject_cast<QMimeData*>(pc::valueOf(args.at(0)).value<QObject*>());
            data->setData(QStringLiteral("text/plain"), QByteArrayLiteral("shape.s"));
        } else if (event == QLatin1String("OLECompleteDrag")) {
            EXPECT_EQ(pc::valueOf(args.at(0)).toInt(), 1);
        }
    });

    defaultCursors = false;
    EXPECT_EQ(c->OLEDrag(), 1);
    EXPECT_EQ(c->allowedSeen, Qt::DropActions(Qt::CopyAction));
    EXPECT_EQ(c->copyCursor.toImage(), picture.toImage()) << "the control's cursor, not the default";
    // Asked for twice, the offered text is set once; a format nobody offered is simply missing.
    EXPECT_EQ(c->delivered, (QList<QByteArray>{"shape.s", "shape.s", QByteArray()}));
    EXPECT_EQ(heard, (QStringList{"OLEStartDrag", "OLEGiveFeedback", "OLESetData", "OLECompleteDrag"}));

    defaultCursors = true;
    c->OLEDrag();
    EXPECT_TRUE(c->copyCursor.isNull()) << "the default cursor";
}

TEST(CanvasDrag, DataFormatsCarryTheirStandardNumbersAndOthersNumbersOfTheirOwn)
{
    EXPECT_EQ(clipboardFormatOf(QStringLiteral("text/plain")), 1);
    EXPECT_EQ(clipboardFormatOf(QStringLiteral("application/x-qt-image")), 2);
    EXPECT_EQ(clipboardFormatOf(QStringLiteral("image/bmp")), 8);
    EXPECT_EQ(clipboardFormatOf(QStringLiteral("text/uri-list")), 15);
    EXPECT_EQ(clipboardFormatOf(QStringLiteral("text/rtf")), -16639);
    const qint16 first = clipboardFormatOf(QStringLiteral("application/x-plinthwork-a"));
    const qint16 second = clipboardFormatOf(QStringLiteral("application/x-plinthwork-b"));
    EXPECT_LE(quint16(first), 0xFFFF);
    EXPECT_GE(quint16(first), 0xC000);
    EXPECT_NE(first, second);
    EXPECT_EQ(clipboardFormatOf(QStringLiteral("application/x-plinthwork-a")), first);
}
