#pragma once

#include <QImage>
#include <QPainter>
#include <QString>
#include <QTransform>
#include <QtMath>

// Sprite pictures as the converter's views of a vehicle end up: a box car on two bogies seen from one
// of `views` directions, drawn without smoothing into an 8-bit palette picture whose index 255 is
// the background.
namespace spritetest {

inline const QRgb kViewBackground = qRgb(0, 0, 255);
inline const QRgb kViewBody = qRgb(200, 30, 30);
inline const QRgb kViewRoof = qRgb(120, 120, 120);
inline const QRgb kViewWheels = qRgb(20, 20, 20);

// Whether a colour is the body's, or close to it after smoothing.
inline bool isBodyColour(QRgb colour)
{
    return qRed(colour) > 150 && qGreen(colour) < 90 && qBlue(colour) < 90;
}

inline QImage vehicleView(int view, int views, int width, int height)
{
    QImage drawn(width, height, QImage::Format_RGB32);
    drawn.fill(kViewBackground);
    QPainter painter(&drawn);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    const double angle = 360.0 * view / views;
    const double length = width * 0.4, breadth = width * 0.12, rise = height * 0.18;
    // The floor seen from above at an angle: a turned rectangle flattened to half its depth.
    const QTransform floor = QTransform().translate(width / 2.0, height * 0.6).scale(1, 0.5).rotate(angle);
    const QPolygonF footprint = floor.map(QPolygonF(QRectF(-length, -breadth, 2 * length, 2 * breadth)));
    painter.setBrush(QColor(kViewBody));
    painter.drawPolygon(footprint);
    painter.drawPolygon(footprint.translated(0, -rise));
    for (int i = 0; i < 4; ++i) {
        const QPointF a = footprint[i], b = footprint[(i + 1) % 4];
        painter.drawPolygon(QPolygonF({a, b, b - QPointF(0, rise), a - QPointF(0, rise)}));
    }
    painter.setBrush(QColor(kViewRoof));
    painter.drawPolygon(footprint.translated(0, -rise));
    // The bogies show below the near side.
    painter.setBrush(QColor(kViewWheels));
    const double radius = height * 0.03;
    for (const double x : {-length * 0.7, length * 0.7}) {
        const QPointF left = floor.map(QPointF(x, -breadth)), right = floor.map(QPointF(x, breadth));
        painter.drawEllipse((left.y() > right.y() ? left : right) + QPointF(0, radius), 2 * radius, radius);
    }
    painter.end();

    // Only the background is index 255; the entries no pixel uses are greys.
    QList<QRgb> palette;
    for (int i = 0; i < 255; ++i)
        palette << qRgb(i, i, i);
    palette << kViewBackground;
    palette[0] = kViewBody;
    palette[1] = kViewRoof;
    palette[2] = kViewWheels;
    return drawn.convertToFormat(QImage::Format_Indexed8, palette, Qt::ThresholdDither | Qt::AvoidDither);
}

// Writes view `view` of `views` as a PNG file.
inline bool writeVehicleView(const QString& path, int view, int views = 64, int width = 256, int height = 256)
{
    return vehicleView(view, views, width, height).save(path, "PNG");
}

} // namespace spritetest
