#include "viewport/canvas/sf_canvas.h"

#include <QPaintEvent>

#include "platform/component/component_error.h"
#include "viewport/canvas/view_size.h"

// The control as a window object: creation, the properties it passes through to its window, and
// the container's change notification.
namespace orbicam {

void check(d3d::HRESULT result)
{
    if (d3d::FAILED(result))
        platform::component::raise(result, d3d::DXGetErrorDescription8(result));
}

void raiseNoDevice()
{
    platform::component::raise(platform::component::kErrObjectNotSet);
}

sfCanvas::sfCanvas(QWidget* parent) : sfCanvas(parent, nullptr) {}

sfCanvas::sfCanvas(QWidget* parent, std::shared_ptr<d3d::D3DTestHooks> testHooks)
    : QWidget(parent), fieldOfView_(d3d::D3DX_PI / 4)
{
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    create(std::move(testHooks));
    watchPaint();
}

sfCanvas::~sfCanvas()
{
    // The device first, then the objects that made it.
    releaseFont();
    releaseSky();
    device_.reset();
    d3d_.reset();
    dx_.reset();
    d3dx8_.reset();
}

void sfCanvas::Enabled(bool on)
{
    setEnabled(on);
    notifyChanged("Enabled");
}

void sfCanvas::ForeColor(quint32 oleColour)
{
    foreColor_ = oleColour;
    notifyChanged("ForeColor");
}

void sfCanvas::Font(const QFont& f)
{
    setFont(f);
    notifyChanged("Font");
}

void sfCanvas::AutoRedraw(bool on)
{
    autoRedraw_ = on;
    notifyChanged("AutoRedraw");
}

void sfCanvas::Refresh()
{
    repaint();
}

qint32 sfCanvas::hwnd() const
{
    return qint32(const_cast<sfCanvas*>(this)->winId());
}

void sfCanvas::notifyChanged(const char* name)
{
    emit propertyChanged(QLatin1String(name));
}

QSize sfCanvas::pixelSize() const
{
    const double ratio = devicePixelRatioF();
    return {devicePixelsOf(width(), logicalDpiX(), ratio), devicePixelsOf(height(), logicalDpiY(), ratio)};
}

void sfCanvas::paintEvent(QPaintEvent*)
{
    // Until the device shows a frame the window shows its background; Paint comes from the watch.
}

// The device paints its frames into the control through a filter of its own, which takes the
// paint event; the control's watch stands before it, so hosts still see Paint.
void sfCanvas::watchPaint()
{
    removeEventFilter(this);
    installEventFilter(this);
}

bool sfCanvas::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this && event->type() == QEvent::Paint)
        emit Paint();
    return QWidget::eventFilter(watched, event);
}

} // namespace orbicam
