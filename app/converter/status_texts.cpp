#include "app/converter/status_texts.h"

namespace converter {
namespace {

const QChar kDegree(0x00B0);

} // namespace

QString SingleText(float value)
{
    // Seven significant digits always read back as the same single, and drop what float adds.
    return QString::number(double(value), 'g', 7);
}

QString SizePanelText(const QString& label, int twips)
{
    return QStringLiteral("%1 %2 (%3%)")
        .arg(label, SingleText(float(twips / 15.0)), QString::number(twips / 3600.0 * 100, 'f', 2));
}

QString AnglePanelText(float shapeRotation)
{
    return QStringLiteral("Angle: ") + QString::number(double(shapeRotation), 'f', 1) + kDegree;
}

QString ElevationPanelText(float viewElevation)
{
    return QStringLiteral("Elev.: ") + SingleText(viewElevation) + kDegree;
}

QString ValuePanelText(const QString& label, float value) { return label + QLatin1Char(' ') + SingleText(value); }

} // namespace converter
