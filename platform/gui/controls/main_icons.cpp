/*
 * Draws the program's icons with QPainter instead of loading image files. drawerFor maps each role
 * to a function that paints in 16-unit grid coordinates. render scales the painter so the same
 * drawing fills a square pixmap of any size. drawMainIcon puts a 16-pixel and a 32-pixel rendering
 * into one QIcon.
 */
#include "platform/gui/controls/main_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QtMath>

namespace platform {
namespace {

// All drawings use coordinates from 0 to 16; render scales them to the pixmap size.
constexpr int kGrid = 16;
const QColor kOutline(40, 40, 40);
const QColor kPaper(255, 255, 255);

// A sheet of paper with a folded top-right corner, the base of the document icons.
void paper(QPainter& p, const QColor& fill = kPaper)
{
    QPainterPath sheet;
    // Coordinates ending in .5 place 1-pixel lines on pixel centres, so outlines stay sharp at 16
    // pixels with antialiasing on.
    sheet.moveTo(2.5, 0.5);
    sheet.lineTo(9.5, 0.5);
    sheet.lineTo(13.5, 4.5);
    sheet.lineTo(13.5, 15.5);
    sheet.lineTo(2.5, 15.5);
    sheet.closeSubpath();
    p.setPen(QPen(kOutline, 1));
    p.setBrush(fill);
    p.drawPath(sheet);
    p.setBrush(QColor(210, 210, 210));
    // The fold is the triangle between the cut corner and the inside of the sheet, drawn grey over
    // the paper fill.
    p.drawPolygon(QPolygonF({QPointF(9.5, 0.5), QPointF(9.5, 4.5), QPointF(13.5, 4.5)}));
}

void newPage(QPainter& p)
{
    paper(p);
    // A small yellow star: something new.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 200, 0));
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        // Ten points 36 degrees apart alternate between an outer radius of 3.5 and an inner radius
        // of 1.5. Starting at -90 degrees puts the first tip straight up, because y grows
        // downward; the centre (5, 11) sits in the lower left of the sheet.
        const double r = (i % 2) ? 1.5 : 3.5;
        const double a = qDegreesToRadians(-90.0 + i * 36.0);
        star << QPointF(5.0 + r * qCos(a), 11.0 + r * qSin(a));
    }
    p.drawPolygon(star);
}

void openFolder(QPainter& p)
{
    p.setPen(QPen(kOutline, 1));
    p.setBrush(QColor(220, 170, 50));
    p.drawPolygon(QPolygonF({QPointF(0.5, 3.5), QPointF(5.5, 3.5), QPointF(7.5, 5.5), QPointF(13.5, 5.5),
                             QPointF(13.5, 14.5), QPointF(0.5, 14.5)}));
    p.setBrush(QColor(250, 215, 100));
    // The lighter, slanted front flap is drawn second so that it overlaps the back of the folder.
    p.drawPolygon(QPolygonF({QPointF(3.5, 8.5), QPointF(15.5, 8.5), QPointF(13.5, 14.5), QPointF(0.5, 14.5)}));
}

void floppy(QPainter& p)
{
    p.setPen(QPen(kOutline, 1));
    p.setBrush(QColor(40, 80, 170));
    p.drawPolygon(QPolygonF({QPointF(0.5, 0.5), QPointF(13.5, 0.5), QPointF(15.5, 2.5), QPointF(15.5, 15.5),
                             QPointF(0.5, 15.5)}));
    p.setBrush(QColor(190, 190, 190)); // metal shutter
    p.drawRect(QRectF(3.5, 0.5, 8, 5));
    p.setBrush(QColor(40, 80, 170));
    p.drawRect(QRectF(8.5, 1.5, 2, 3));
    p.setBrush(kPaper); // label
    p.drawRect(QRectF(2.5, 8.5, 11, 7));
    p.setPen(QColor(150, 150, 150));
    p.drawLine(QPointF(4, 11), QPointF(12, 11));
    p.drawLine(QPointF(4, 13), QPointF(12, 13));
}

void gear(QPainter& p)
{
    const QPointF c(8, 8);
    QPolygonF teeth;
    constexpr int kTeeth = 8;
    for (int i = 0; i < kTeeth * 4; ++i) {
        // Each tooth uses four points, two at radius 7.5 for its top and two at 5.5 for the gap,
        // giving 32 points 11.25 degrees apart. Shifting by half a step (-5.625 degrees) centres
        // the first tooth on the positive x axis.
        const double r = (i % 4 < 2) ? 7.5 : 5.5;
        const double a = qDegreesToRadians(i * 360.0 / (kTeeth * 4) - 360.0 / (kTeeth * 8));
        teeth << c + QPointF(r * qCos(a), r * qSin(a));
    }
    p.setPen(QPen(kOutline, 1));
    p.setBrush(QColor(150, 160, 175));
    p.drawPolygon(teeth);
    p.setBrush(kPaper);
    p.drawEllipse(c, 2.2, 2.2);
}

void options(QPainter& p)
{
    // Three sliders with their knobs at different settings.
    const double knobs[] = {10.0, 4.0, 8.0};
    for (int i = 0; i < 3; ++i) {
        // The rows lie at y 3.5, 8 and 12.5; each knob is a 3 by 5 rectangle centred on its x
        // value and on the row's line.
        const double y = 3.5 + i * 4.5;
        p.setPen(QPen(QColor(90, 90, 90), 1.5));
        p.drawLine(QPointF(1, y), QPointF(15, y));
        p.setPen(QPen(kOutline, 1));
        p.setBrush(QColor(60, 140, 220));
        p.drawRect(QRectF(knobs[i] - 1.5, y - 2.5, 3, 5));
    }
}

void help(QPainter& p)
{
    p.setPen(QPen(QColor(20, 60, 150), 1));
    p.setBrush(QColor(60, 120, 220));
    p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    // The font's pixel size is in grid units, so the question mark scales with the painter just
    // like the shapes.
    QFont font(QStringLiteral("Sans Serif"));
    font.setBold(true);
    font.setPixelSize(12);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, kGrid, kGrid), Qt::AlignCenter, QStringLiteral("?"));
}

void xml(QPainter& p)
{
    paper(p);
    // "</>" in angle brackets and a slash, drawn as lines so that it does not depend on a font.
    p.setPen(QPen(QColor(200, 60, 20), 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(6, 7.5), QPointF(3.5, 10), QPointF(6, 12.5)}));
    p.drawPolyline(QPolygonF({QPointF(10, 7.5), QPointF(12.5, 10), QPointF(10, 12.5)}));
    p.drawLine(QPointF(9, 7), QPointF(7, 13));
}

void locomotive(QPainter& p)
{
    p.setPen(QPen(kOutline, 1));
    p.setBrush(QColor(30, 110, 60));
    p.drawRect(QRectF(1.5, 6.5, 9, 5));   // boiler
    p.drawRect(QRectF(9.5, 3.5, 5, 8));   // cab
    p.drawRect(QRectF(2.5, 2.5, 2, 4));   // chimney
    p.setBrush(QColor(190, 230, 255));
    p.drawRect(QRectF(11, 5, 2, 2));      // cab window
    p.setBrush(QColor(50, 50, 50));
    p.drawEllipse(QPointF(4, 13), 2, 2);  // wheels
    p.drawEllipse(QPointF(8, 13), 2, 2);
    p.drawEllipse(QPointF(12.5, 13), 2, 2);
    p.setPen(QPen(QColor(200, 30, 30), 1));
    p.drawLine(QPointF(0.5, 11.5), QPointF(0.5, 9)); // buffer beam
}

void picture(QPainter& p)
{
    p.setPen(QPen(kOutline, 1));
    p.setBrush(QColor(150, 200, 245)); // sky
    p.drawRect(QRectF(0.5, 1.5, 15, 13));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 210, 40));
    p.drawEllipse(QPointF(11.5, 5), 2, 2); // sun
    p.setBrush(QColor(60, 150, 60));
    p.drawPolygon(QPolygonF({QPointF(1, 14), QPointF(5.5, 7), QPointF(9, 11), QPointF(11, 9), QPointF(15, 14)}));
}

void speaker(QPainter& p)
{
    p.setPen(QPen(kOutline, 1));
    p.setBrush(QColor(120, 120, 130));
    p.drawPolygon(QPolygonF({QPointF(1.5, 5.5), QPointF(4.5, 5.5), QPointF(8.5, 1.5), QPointF(8.5, 14.5),
                             QPointF(4.5, 10.5), QPointF(1.5, 10.5)}));
    p.setPen(QPen(QColor(20, 90, 200), 1.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Qt gives arc angles in sixteenths of a degree. A start of -60 degrees with a span of 120
    // centres each sound wave on the horizontal, opening to the right.
    p.drawArc(QRectF(6.5, 4.5, 5, 7), -60 * 16, 120 * 16);
    p.drawArc(QRectF(6.5, 2, 8, 12), -60 * 16, 120 * 16);
}

void objectFile(QPainter& p)
{
    // A tinted sheet sets the object file apart from the white document icons.
    paper(p, QColor(235, 235, 245));
    // A small cube: the compiled object.
    p.setPen(QPen(kOutline, 1));
    p.setBrush(QColor(230, 120, 30));
    // The top, left and right faces are filled in progressively darker shades.
    p.drawPolygon(QPolygonF({QPointF(4.5, 9.5), QPointF(8, 8), QPointF(11.5, 9.5), QPointF(8, 11)}));
    p.setBrush(QColor(190, 90, 20));
    p.drawPolygon(QPolygonF({QPointF(4.5, 9.5), QPointF(8, 11), QPointF(8, 14.5), QPointF(4.5, 13)}));
    p.setBrush(QColor(150, 65, 10));
    p.drawPolygon(QPolygonF({QPointF(8, 11), QPointF(11.5, 9.5), QPointF(11.5, 13), QPointF(8, 14.5)}));
}

using Drawer = void (*)(QPainter&);

Drawer drawerFor(MainIcon which)
{
    switch (which) {
    case MainIcon::NewPage: return newPage;
    case MainIcon::OpenFolder: return openFolder;
    case MainIcon::Floppy: return floppy;
    case MainIcon::Gear: return gear;
    case MainIcon::Options: return options;
    case MainIcon::Help: return help;
    case MainIcon::Xml: return xml;
    case MainIcon::Locomotive: return locomotive;
    case MainIcon::Picture: return picture;
    case MainIcon::Speaker: return speaker;
    case MainIcon::ObjectFile: return objectFile;
    }
    // Reached only for a value that matches none of the cases above; such a value gets the help
    // picture.
    return help;
}

QPixmap render(Drawer draw, int size)
{
    QPixmap pixmap(size, size);
    // The pixmap starts transparent so that only the drawn shapes show.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // At size 32 the scale is 2, so grid point (8, 8) lands on pixel (16, 16).
    painter.scale(double(size) / kGrid, double(size) / kGrid);
    draw(painter);
    return pixmap;
}

} // namespace

QIcon drawMainIcon(MainIcon which)
{
    const Drawer draw = drawerFor(which);
    QIcon icon;
    icon.addPixmap(render(draw, kGrid));
    // The second, double-size rendering lets QIcon use a sharp drawing where icons are shown at a
    // device pixel ratio of 2.
    icon.addPixmap(render(draw, kGrid * 2));
    return icon;
}

} // namespace platform
