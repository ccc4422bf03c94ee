#include "platform/gui/window_placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>
#include <optional>

#include "platform/gui/frame_extents.h"

namespace platform {
namespace {

QRect CentringArea(const QWidget& window, Centring where)
{
    if (const QWidget* owner = window.parentWidget(); owner && where == Centring::OnOwner)
        return owner->window()->frameGeometry();
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

void Centre(QWidget& window, Centring where, const QMargins& frame)
{
    const QRect area = CentringArea(window, where);
    if (area.isEmpty())
        return;
    const QSize framed = window.size().grownBy(frame);
    const QPoint frameTopLeft(area.x() + (area.width() - framed.width()) / 2,
                              area.y() + (area.height() - framed.height()) / 2);
    // Placed by its client area, which means the same to every window manager whether or not it
    // has framed the window yet.
    window.setGeometry(QRect(frameTopLeft + QPoint(frame.left(), frame.top()), window.size()));
}

class CentreOnShow : public QObject {
public:
    CentreOnShow(QWidget& window, Centring where) : QObject(&window), window_(window), where_(where)
    {
        window.installEventFilter(this);
        // Size limits are part of what the frame depends on (a window that can be resized may get
        // a grip at its foot); a layout sets them when it first acts, which would be at the show.
        if (QLayout* layout = window.layout())
            layout->activate();
        frameExtents().request(window);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &window_ && event->type() == QEvent::Show && !event->spontaneous())
            place();
        return false;
    }

private:
    void place()
    {
        FrameExtents& extents = frameExtents();
        std::optional<QMargins> frame = extents.announced(window_);
        if (frame) {
            extents.remember(window_, *frame);
        } else {
            frame = extents.recall(window_);
            extents.whenAnnounced(window_, this, [this] { mend(); });
        }
        placedWith_ = frame.value_or(QMargins());
        Centre(window_, where_, placedWith_);
    }

    // The answer came after the window opened.
    void mend()
    {
        FrameExtents& extents = frameExtents();
        const std::optional<QMargins> frame = extents.announced(window_);
        if (!frame)
            return;
        extents.remember(window_, *frame);
        if (window_.isVisible() && *frame != placedWith_) {
            placedWith_ = *frame;
            Centre(window_, where_, placedWith_);
        }
    }

    QWidget& window_;
    const Centring where_;
    QMargins placedWith_;
};

} // namespace

void CentreWhenShown(QWidget& window, Centring where)
{
    new CentreOnShow(window, where);
}

} // namespace platform
