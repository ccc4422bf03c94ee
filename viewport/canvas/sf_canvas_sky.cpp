#include "viewport/canvas/sf_canvas.h"

#include "viewport/library_folder.h"
#include "viewport/sky/sky_dome.h"

// The sky and sun behind the scene. The control calls the hooks below at its device changes, scene
// starts, camera moves and size changes; Time, Latitude and the sky picture are kept in the control.
namespace orbicam {

using namespace d3d;

namespace {

const QString kSunPicture = QStringLiteral("sun.dds");

} // namespace

// The sky's device resources and sun state, made by the first buildSky.
struct sfCanvas::SkyState {
    SkyDome dome;
};

void sfCanvas::SkyStateDeleter::operator()(SkyState* state) const
{
    delete state;
}

const SkyDome* sfCanvas::skyDome() const
{
    return skyState_ ? &skyState_->dome : nullptr;
}

// Builds the sky's buffers and textures and records its state block; initDefaults runs it with a
// device.
void sfCanvas::buildSky()
{
    if (!skyState_)
        skyState_.reset(new SkyState);
    check(skyState_->dome.build(device_, skyTexture_, libraryFile(kSunPicture), float(viewport_.Height)));
}

// Deletes the recorded sky state block; run before every device change.
void sfCanvas::deleteSkyStateBlock()
{
    if (skyState_)
        skyState_->dome.deleteStateBlock(device_);
}

// Releases the sky's device resources; run before the device itself is released.
void sfCanvas::releaseSky()
{
    deleteSkyStateBlock();
    skyState_.reset();
}

// Draws the sky and sun inside the scene; beginScene runs it while sky is on. Without a recorded
// block (sky turned on after a device change and before initDefaults) the caller hears of it.
void sfCanvas::drawSky()
{
    if (!skyState_)
        check(D3DERR_INVALIDCALL);
    check(skyState_->dome.draw(device_, time_, float(viewport_.Width), float(viewport_.Height), defaultMaterial_,
                               qint32(fog_)));
}

// Sets light 0 from Time and Latitude, and the sky's tint and the sun with it; does nothing
// without a device.
void sfCanvas::updateSunLight()
{
    if (!device_)
        return;
    const SunLight light = sunLightAt(time_, latitude_);
    setLight(light.r, light.g, light.b, light.direction.x, light.direction.y, light.direction.z);
    if (!skyState_)
        return;
    const D3DXMATRIX viewProjection = D3DXMATRIX(view_) * D3DXMATRIX(projection_);
    skyState_->dome.applySunLight(light, viewProjection.m, float(viewport_.Width), float(viewport_.Height));
}

// The sun's size follows the viewport height, and its place on the screen the new size; run by
// size changes while a device exists.
void sfCanvas::updateSunSize()
{
    if (!skyState_)
        return;
    SkyDome& dome = skyState_->dome;
    dome.setSunSize(float(viewport_.Height));
    // At night the sun is not drawn and keeps its place until the day.
    if (isNight(time_) || viewport_.Height == 0) {
        dome.updateSunQuad();
        return;
    }
    const D3DXMATRIX viewProjection = D3DXMATRIX(view_) * D3DXMATRIX(projection_);
    dome.setSun(dome.sunColour(), sunScreenPoint(sunDirection(time_, latitude_), viewProjection.m,
                                                 float(viewport_.Width), float(viewport_.Height)));
}

QString sfCanvas::skyTexture() const
{
    return skyTexture_;
}

void sfCanvas::skyTexture(const QString& path)
{
    skyTexture_ = path;
    if (!device_)
        return;
    if (!skyState_)
        skyState_.reset(new SkyState);
    check(skyState_->dome.loadSkyPicture(device_, path));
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

} // namespace orbicam
