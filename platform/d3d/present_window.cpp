/*
 * Paints frames into a widget it does not own: the Painter event filter, installed on the attached
 * widget, takes its Paint events and draws the frame stretched over the widget's rectangle. attach
 * moves the filter between widgets and switches full screen, and show keeps only a pointer to the
 * caller's image, so that image must stay alive until the next show or attach.
 */
#include "platform/d3d/present_window.h"

#include <QEvent>
#include <QPainter>
#include <cmath>

namespace d3d {

class PresentWindow::Painter : public QObject {
public:
    explicit Painter(const PresentWindow& owner) : owner_(owner) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Without a frame the event passes on, so the widget paints itself as usual.
        if (event->type() != QEvent::Paint || !owner_.presented_ || owner_.presented_->isNull())
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget)
            return false;
        QPainter painter(widget);
        painter.drawImage(widget->rect(), *owner_.presented_);
        // Handled, so the widget's own painting does not draw over the frame.
        return true;
    }

private:
    const PresentWindow& owner_;
};

PresentWindow::PresentWindow() : painter_(std::make_unique<Painter>(*this)) {}

PresentWindow::~PresentWindow()
{
    detach();
    if (fullScreen_)
        fullScreen_->showNormal();
}

QSize PresentWindow::pixelSize(const QWidget& window)
{
    const qreal ratio = window.devicePixelRatioF();
    return {static_cast<int>(std::lround(window.width() * ratio)), static_cast<int>(std::lround(window.height() * ratio))};
}

void PresentWindow::detach()
{
    if (window_) {
        window_->removeEventFilter(painter_.get());
        // Repaints without the filter, so the old frame goes away.
        window_->update();
    }
    window_ = nullptr;
    presented_ = nullptr;
}

void PresentWindow::attach(QWidget* window, bool fullScreen)
{
    if (window_ != window) {
        detach();
        window_ = window;
        if (window)
            window->installEventFilter(painter_.get());
    }
    if (fullScreen && window) {
        fullScreen_ = window->window();
        fullScreen_->showFullScreen();
    } else if (!fullScreen && fullScreen_) {
        fullScreen_->showNormal();
        fullScreen_ = nullptr;
    }
    presented_ = nullptr;
}

void PresentWindow::show(const QImage& frame)
{
    presented_ = &frame;
    if (window_)
        window_->update();
}

} // namespace d3d
