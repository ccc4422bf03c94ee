#include "app/converter/measuring_tool.h"

#include <QPainter>
#include <QPointer>

namespace converter {
namespace {

QPointer<frmGrid>& TheInstance()
{
    static QPointer<frmGrid> instance;
    return instance;
}

} // namespace

frmGrid::frmGrid(QWidget* owner, platform::WindowPlacement& placement)
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmGrid"));
    setWindowTitle(QStringLiteral("Measuring tool"));
    setFixedSize(kClientWidth, kClientHeight);
    // Each time it opens it opens over its owner; one already open is only brought forward.
    platform::CentreWhenShown(*this, platform::Centring::OnOwner, placement);
    Form_Load();
}

QRect frmGrid::Shape1() { return QRect(104, 8, 14, 56); }
QRect frmGrid::Shape2() { return QRect(8, 64, 86, 20); }
QRect frmGrid::Shape3() { return QRect(8, 8, 89, 49); }

void frmGrid::Form_Load() { MakeLayered(); }

void frmGrid::MakeLayered()
{
    // The window system draws the whole window, caption bar included, at this opacity.
    setWindowOpacity(kAlpha / 255.0);
}

frmGrid* frmGrid::showFor(QWidget* owner)
{
    QPointer<frmGrid>& grid = TheInstance();
    if (!grid)
        grid = new frmGrid(owner);
    grid->show();
    grid->raise();
    grid->activateWindow();
    return grid;
}

frmGrid* frmGrid::instance() { return TheInstance(); }

void frmGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 0));
    painter.setBrush(Qt::NoBrush);
    // An outline one pixel wide inside each rectangle's bounds.
    for (const QRect& r : {Shape3(), Shape2(), Shape1()})
        painter.drawRect(r.adjusted(0, 0, -1, -1));
}

} // namespace converter
