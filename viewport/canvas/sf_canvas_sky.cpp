#include "viewport/canvas/sf_canvas.h"

#include "platform/component/component_error.h"
#include "viewport/canvas/canvas_about_window.h"
#include "viewport/canvas/canvas_options_window.h"
#include "viewport/library_folder.h"
#include "viewport/screenshot/screenshot_writer.h"
#include "viewport/sky/sky_dome.h"

// The sky and sun behind the scene, the screenshot settings, and the library's Options and About
// windows. The control calls the hooks below at its device changes, scene starts, camera moves and
// size changes; the values are kept in the control.
namespace orbicam {

using namespace d3d;

namespace {

const QString kSunPicture = QStringLiteral("sun.dds");

// The Options window's view of a control.
class CanvasOptions final : public CanvasOptionsTarget {
public:
    explicit CanvasOptions(sfCanvas& canvas) : c_(canvas) {}

    float fogFactor() const override { return c_.fogFactor(); }
    void setFogFactor(float value) override { c_.fogFactor(value); }
    bool showFPS() const override { return c_.showFPS(); }
    void setShowFPS(bool on) override { c_.showFPS(on); }
    bool tripleBuffer() const override { return c_.tripleBuffer(); }
    void setTripleBuffer(bool on) override { c_.tripleBuffer(on); }
    bool anisotropicFilter() const override { return c_.anisotropicFilter(); }
    void setAnisotropicFilter(bool on) override { c_.anisotropicFilter(on); }
    bool AntiAlias() const override { return c_.AntiAlias(); }
    void setAntiAlias(bool on) override { c_.AntiAlias(on); }
    int fog() const override { return int(c_.fog()); }
    // A failure of the device while fog is put on it leaves the window's click nowhere to report
    // to; the mode is stored all the same and reaches the device with the next initDefaults.
    void setFog(int mode) override
    {
        try {
            c_.fog(eFog(mode));
        } catch (const platform::component::ComponentError&) {
        }
    }
    bool sky() const override { return c_.sky(); }
    void setSky(bool on) override { c_.sky(on); }
    bool screenshotSaveAsJpg() const override { return c_.screenshotSaveAsJpg(); }
    void setScreenshotSaveAsJpg(bool on) override { c_.screenshotSaveAsJpg(on); }
    bool hasDevice() const override { return c_.d3dd() != nullptr; }
    void SetupPixelFog(int mode, float factor) override
    {
        try {
            c_.SetupPixelFog(mode, factor);
        } catch (const platform::component::ComponentError&) {
        }
    }
    bool adapterHasAnisotropy() const override
    {
        D3DCAPS8 caps;
        return c_.d3d() && SUCCEEDED(c_.d3d()->GetDeviceCaps(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, &caps))
            && (caps.RasterCaps & D3DPRASTERCAPS_ANISOTROPY);
    }
    bool adapterHasFullScreenTwoSamples() const override
    {
        D3DDISPLAYMODE mode;
        return c_.d3d() && SUCCEEDED(c_.d3d()->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode))
            && SUCCEEDED(c_.d3d()->CheckDeviceMultiSampleType(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, mode.Format,
                                                              FALSE, D3DMULTISAMPLE_2_SAMPLES));
    }

private:
    sfCanvas& c_;
};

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
    if (!device_)
        raiseNoDevice();
    check(saveScreenshot(device_, screenshotLocation_, screenshotSaveAsJpg_, libraryFolder(), this));
}

void sfCanvas::About()
{
    frmAbout::showAbout();
}

void sfCanvas::showOptions()
{
    CanvasOptions options(*this);
    frmOptions window;
    window.sf = &options;
    window.exec();
}

} // namespace orbicam
