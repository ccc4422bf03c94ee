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
    CentreOnShow(QWidget& window, Centring where, WindowPlacement& placement)
        : QObject(&window), window_(window), where_(where), placement_(placement)
    {
        window.installEventFilter(this);
        // Size limits are part of what the frame depends on (a window that can be resized may get
        // a grip at its foot); a layout sets them when it first acts, which would be at the show.
        if (QLayout* layout = window.layout())
            layout->activate();
        placement.frames().request(window);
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
        FrameExtents& extents = placement_.frames();
        std::optional<QMargins> frame = extents.announced(window_);
        if (frame) {
            placement_.remember(window_, *frame);
        } else {
            frame = placement_.recall(window_);
            extents.whenAnnounced(window_, this, [this] { mend(); });
        }
        placedWith_ = frame.value_or(QMargins());
        Centre(window_, where_, placedWith_);
    }

    // The answer came after the window opened.
    void mend()
    {
        const std::optional<QMargins> frame = placement_.frames().announced(window_);
        if (!frame)
            return;
        placement_.remember(window_, *frame);
        if (window_.isVisible() && *frame != placedWith_) {
            placedWith_ = *frame;
            Centre(window_, where_, placedWith_);
        }
    }

    QWidget& window_;
    const Centring where_;
    WindowPlacement& placement_;
    QMargins placedWith_;
};

} // namespace

void WindowPlacement::remember(const QWidget& window, const QMargins& frame)
{
    byKind_[int(window.windowFlags())] = frame;
    last_ = frame;
}

std::optional<QMargins> WindowPlacement::recall(const QWidget& window) const
{
    const auto kind = byKind_.find(int(window.windowFlags()));
    return kind != byKind_.end() ? kind->second : last_;
}

WindowPlacement& ProgramPlacement()
{
    static WindowPlacement program(WindowManagerFrames());
    return program;
}

void CentreWhenShown(QWidget& window, Centring where, WindowPlacement& placement)
{
    new CentreOnShow(window, where, placement);
}

} // namespace platform
