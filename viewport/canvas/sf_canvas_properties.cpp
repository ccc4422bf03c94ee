#include <QApplication>
#include <QVariant>

#include "viewport/canvas/device_colour.h"
#include "viewport/canvas/property_bag.h"
#include "viewport/canvas/sf_canvas.h"
#include "viewport/library_folder.h"

// The properties kept in the host's saved design. Reading and writing use the same defaults; the
// two orders differ ("tripleBuffer" is read before the fog and written after it), as saved designs
// expect.
namespace orbicam {

namespace {

const QVariant kDefaultBackColor = qint32(0);
const QVariant kDefaultForeColor = qint32(0xFFFFFF);
const QVariant kDefaultFogFactor = 0.08;

QString defaultSkyTexture()
{
    return libraryFile(QStringLiteral("sky.jpg"));
}

QString defaultScreenshotLocation()
{
    return libraryFile(QStringLiteral("SFCAN"));
}

bool readBool(PropertyBag& bag, const char* name, bool fallback)
{
    return bag.ReadProperty(QLatin1String(name), fallback).toBool();
}

qint32 readLong(PropertyBag& bag, const char* name, qint32 fallback)
{
    return qint32(bag.ReadProperty(QLatin1String(name), fallback).toLongLong());
}

} // namespace

QFont sfCanvas::ambientFont() const
{
    return parentWidget() ? parentWidget()->font() : QApplication::font();
}

void sfCanvas::InitProperties()
{
    // A new instance takes the container's font.
    setFont(ambientFont());
}

void sfCanvas::ReadProperties(PropertyBag& bag)
{
    // The window object's own properties.
    const quint32 back = quint32(readLong(bag, "BackColor", 0));
    backColor_ = back;
    setPalette([&] {
        QPalette p = palette();
        p.setColor(QPalette::Window, QColor::fromRgb(back & 0xFF, (back >> 8) & 0xFF, (back >> 16) & 0xFF));
        return p;
    }());
    foreColor_ = quint32(readLong(bag, "ForeColor", 0xFFFFFF));
    setEnabled(readBool(bag, "Enabled", true));
    autoRedraw_ = readBool(bag, "AutoRedraw", false);
    const QVariant f = bag.ReadProperty(QStringLiteral("Font"), QVariant());
    if (f.canConvert<QFont>() && f.metaType() == QMetaType::fromType<QFont>())
        setFont(f.value<QFont>());
    else
        InitProperties();
    borderStyle_ = qint16(readLong(bag, "BorderStyle", 0));
    layoutClient();
    update();
    OLEDropMode(qint16(readLong(bag, "OLEDropMode", 0)));

    // The control's own.
    anisotropicFilter_ = readBool(bag, "anisotropicFilter", false);
    antiAlias_ = readBool(bag, "AntiAlias", false);
    showFPS_ = readBool(bag, "showFPS", false);
    tripleBuffer_ = readBool(bag, "tripleBuffer", false);
    // Stored as they are: fog is applied and the projection rebuilt by the next initDefaults.
    fog_ = eFog(readLong(bag, "fog", 0));
    orthogonal_ = readBool(bag, "Orthogonal", false);
    fogFactor_ = bag.ReadProperty(QStringLiteral("fogFactor"), kDefaultFogFactor).toFloat();
    skyTexture(bag.ReadProperty(QStringLiteral("skyTexture"), defaultSkyTexture()).toString());
    screenshotLocation(bag.ReadProperty(QStringLiteral("screenshotLocation"), defaultScreenshotLocation()).toString());
    screenshotSaveAsJpg(readBool(bag, "screenshotSaveAsJpg", false));
    clearColour_ = deviceColourOf(backColor_);
    Time(readLong(bag, "Time", 360));
    Latitude(readLong(bag, "Latitude", 50));
}

void sfCanvas::WriteProperties(PropertyBag& bag) const
{
    bag.WriteProperty(QStringLiteral("BackColor"), qint32(backColor_), kDefaultBackColor);
    bag.WriteProperty(QStringLiteral("ForeColor"), qint32(foreColor_), kDefaultForeColor);
    bag.WriteProperty(QStringLiteral("Enabled"), isEnabled(), true);
    bag.WriteProperty(QStringLiteral("AutoRedraw"), autoRedraw_, false);
    bag.WriteProperty(QStringLiteral("Font"), QVariant::fromValue(font()),
                      QVariant::fromValue(ambientFont()));
    bag.WriteProperty(QStringLiteral("BorderStyle"), borderStyle_, qint16(0));
    bag.WriteProperty(QStringLiteral("OLEDropMode"), oleDropMode_, qint16(0));
    bag.WriteProperty(QStringLiteral("anisotropicFilter"), anisotropicFilter_, false);
    bag.WriteProperty(QStringLiteral("AntiAlias"), antiAlias_, false);
    bag.WriteProperty(QStringLiteral("showFPS"), showFPS_, false);
    bag.WriteProperty(QStringLiteral("fog"), qint32(fog_), qint32(0));
    bag.WriteProperty(QStringLiteral("Orthogonal"), orthogonal_, false);
    bag.WriteProperty(QStringLiteral("fogFactor"), fogFactor_, kDefaultFogFactor);
    bag.WriteProperty(QStringLiteral("tripleBuffer"), tripleBuffer_, false);
    bag.WriteProperty(QStringLiteral("skyTexture"), skyTexture_, defaultSkyTexture());
    bag.WriteProperty(QStringLiteral("screenshotLocation"), screenshotLocation_, defaultScreenshotLocation());
    bag.WriteProperty(QStringLiteral("screenshotSaveAsJpg"), screenshotSaveAsJpg_, false);
    bag.WriteProperty(QStringLiteral("Time"), time_, qint32(360));
    bag.WriteProperty(QStringLiteral("Latitude"), latitude_, qint32(50));
}

} // namespace orbicam
