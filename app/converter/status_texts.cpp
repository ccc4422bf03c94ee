#include "app/converter/status_texts.h"

#include "platform/gui/window_design.h"

namespace converter {
namespace {

const QChar kDegree(0x00B0);
// The size panels give the viewport's side as a share of two and a half inches.
constexpr double kReferenceSideTwips = 2.5 * platform::kTwipsPerInch;

} // namespace

QString SingleText(float value)
{
    // Seven significant digits always read back as the same single, and drop what float adds.
    return QString::number(double(value), 'g', 7);
}

QString SizePanelText(const QString& label, int twips)
{
    return QStringLiteral("%1 %2 (%3%)")
        .arg(label, SingleText(float(platform::TwipsToPixelsExact(twips))),
             QString::number(twips / kReferenceSideTwips * 100, 'f', 2));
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
