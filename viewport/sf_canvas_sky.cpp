#include "viewport/sf_canvas.h"

// The sky and sun behind the scene, the screenshot settings, and the library's Options and About
// windows. The control calls the hooks below at its device changes, scene starts, camera moves and
// size changes; the values are kept in the control.
namespace orbicam {

// The sky's device resources and sun state, made by the first buildSky.
struct sfCanvas::SkyState {
};

void sfCanvas::SkyStateDeleter::operator()(SkyState* state) const
{
    delete state;
}

// Builds the sky's buffers and textures and records its state block; initDefaults runs it with a
// device.
void sfCanvas::buildSky()
{
}

// Deletes the recorded sky state block; run before every device change.
void sfCanvas::deleteSkyStateBlock()
{
}

// Releases the sky's device resources; run before the device itself is released.
void sfCanvas::releaseSky()
{
    skyState_.reset();
}

// Draws the sky and sun inside the scene; beginScene runs it while sky is on.
void sfCanvas::drawSky()
{
}

// Sets light 0 from Time and Latitude; does nothing without a device.
void sfCanvas::updateSunLight()
{
}

// The sun's size follows the viewport height; run by size changes while a device exists.
void sfCanvas::updateSunSize()
{
}

QString sfCanvas::skyTexture() const
{
    return skyTexture_;
}

void sfCanvas::skyTexture(const QString& path)
{
    skyTexture_ = path;
}

qint32 sfCanvas::Time() const
{
    return time_;
}

void sfCanvas::Time(qint32 minutes)
{
    if (minutes == time_)
        return;
    time_ = minutes;
    updateSunLight();
}

qint32 sfCanvas::Latitude() const
{
    return latitude_;
}

void sfCanvas::Latitude(qint32 degrees)
{
    if (degrees == latitude_)
        return;
    latitude_ = degrees;
    updateSunLight();
}

QString sfCanvas::screenshotLocation() const
{
    return screenshotLocation_;
}

void sfCanvas::screenshotLocation(const QString& prefix)
{
    screenshotLocation_ = prefix;
}

bool sfCanvas::screenshotSaveAsJpg() const
{
    return screenshotSaveAsJpg_;
}

void sfCanvas::screenshotSaveAsJpg(bool on)
{
    screenshotSaveAsJpg_ = on;
}

void sfCanvas::saveImage()
{
}

void sfCanvas::About()
{
}

void sfCanvas::showOptions()
{
}

} // namespace orbicam
