#include "viewport/canvas/sf_canvas.h"

#include <QPaintEvent>
#include <QPainter>
#include <qdrawutil.h>

#include "platform/component/component_error.h"
#include "viewport/canvas/view_size.h"

// The control as a window object: creation, the properties it passes through to its window, and
// the container's change notification.
namespace orbicam {

namespace {
// The width of the fixed single border: the two lines of a sunken edge.
constexpr int kBorderWidth = 2;
} // namespace

void check(d3d::HRESULT result)
{
    if (d3d::FAILED(result))
        platform::component::raise(result, d3d::DXGetErrorDescription8(result));
}

void raiseNoDevice()
{
    platform::component::raise(platform::component::kErrObjectNotSet);
}

sfCanvas::sfCanvas(QWidget* parent) : sfCanvas(parent, d3d::DirectX8::Create(), &FrameRateCounter::systemTick) {}

sfCanvas::sfCanvas(QWidget* parent, std::shared_ptr<d3d::BackendFactory> backends, FrameRateCounter::TickSource tick)
    : sfCanvas(parent, d3d::DirectX8::Create(std::move(backends)), std::move(tick))
{
}

sfCanvas::sfCanvas(QWidget* parent, DirectX8Ref dx, FrameRateCounter::TickSource tick)
    : QWidget(parent), fieldOfView_(d3d::D3DX_PI / 4), frameRate_(std::move(tick))
{
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    // The client area takes no input of its own: the control's events are the control's. It paints
    // its own background (the control's), so that a frame shown there repaints it alone.
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("clientArea"));
    client_->setAttribute(Qt::WA_TransparentForMouseEvents);
    client_->setAutoFillBackground(true);
    create(std::move(dx));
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
    // The client area paints itself over all of the control but its border, so repainting the
    // control alone would leave the face the user sees, and the Paint it raises, untouched.
    repaint();
    client_->repaint();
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
    return {devicePixelsOf(client_->width(), logicalDpiX(), ratio),
            devicePixelsOf(client_->height(), logicalDpiY(), ratio)};
}

void sfCanvas::layoutClient()
{
    const int edge = borderStyle_ == 1 ? kBorderWidth : 0;
    client_->setGeometry(rect().adjusted(edge, edge, -edge, -edge));
}

void sfCanvas::paintEvent(QPaintEvent*)
{
    // The client area shows the background until the device shows a frame there; Paint comes from
    // the watch over it. Around it, the fixed single border: the sunken edge of a window's client
    // area, dark over light outside, darkest over lighter inside.
    if (borderStyle_ == 1) {
        QPainter painter(this);
        qDrawWinPanel(&painter, rect(), palette(), true);
    }
}

// The device paints its frames into the client area through a filter of its own, which takes the
// paint event; the control's watch stands before it, so hosts still see Paint.
void sfCanvas::watchPaint()
{
    client_->removeEventFilter(this);
    client_->installEventFilter(this);
}

bool sfCanvas::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == client_ && event->type() == QEvent::Paint)
        emit Paint();
    return QWidget::eventFilter(watched, event);
}

} // namespace orbicam
