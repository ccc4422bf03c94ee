#include "viewport/canvas/sf_canvas.h"

#include "platform/component/component_error.h"
#include "viewport/canvas/canvas_about_window.h"
#include "viewport/canvas/canvas_options_window.h"

// The library's Options and About windows as the control opens them.
namespace orbicam {

using namespace d3d;

namespace {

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
