#include "viewport/canvas/sf_canvas_dispatch.h"

#include <QMimeData>
#include <QRect>

#include "viewport/canvas/sf_canvas.h"
#include "viewport/canvas/sf_canvas_device_types.h"

namespace orbicam {

namespace pc = platform::component;

namespace {

// A rectangle given as a QRect or as the four numbers left, top, right, bottom.
TextRect rectangle(const pc::Arguments& a, int i)
{
    const QVariant& v = a.at(i);
    if (v.metaType() == QMetaType::fromType<QRect>()) {
        const QRect r = v.toRect();
        return {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
    }
    const QVariantList corners = a.list(i, 4);
    const pc::Arguments n(corners, 4, 4);
    return {n.long32(0), n.long32(1), n.long32(2), n.long32(3)};
}

} // namespace

const pc::MemberTable<sfCanvas>& sfCanvasMembers()
{
    using pc::method;
    using pc::property;
    using pc::readOnly;
    using C = sfCanvas;
    static const pc::MemberTable<sfCanvas> members = {
        property("d3dx8", "D3DX8 helper object - useful for several load and save functions", &C::d3dx8, &C::d3dx8),
        property("showFPS", "if true and the fps method is being called every frame, the fps is shown top left.",
                 &C::showFPS, &C::showFPS),
        property("tripleBuffer", "Some cards give a performance gain in full screen mode with this set.",
                 &C::tripleBuffer, &C::tripleBuffer),
        property("AntiAlias", "Full Scene Anti-Alias - Full screen mode only.", &C::AntiAlias, &C::AntiAlias),
        property("anisotropicFilter", "Anisotropic filtering on/off - Full Screen only?", &C::anisotropicFilter,
                 &C::anisotropicFilter),
        property("sky", "", &C::sky, &C::sky),
        property("fogFactor", "Fog Density - from 0.0 to 1.0", &C::fogFactor, &C::fogFactor),
        property("screenshotLocation", "", &C::screenshotLocation, &C::screenshotLocation),
        readOnly("OK", "Set after Windowed or FullScreen functions to indicate if the function completed successfully.",
                 &C::OK),
        property("BackColor",
                 "Returns/sets the background color used to display text and graphics in an object. ** Also sets the "
                 "Fog Color **",
                 &C::BackColor, &C::BackColor),
        property("ForeColor", "Returns/sets the foreground color used to display text and graphics in an object.",
                 &C::ForeColor, &C::ForeColor),
        property("Enabled",
                 "Returns/sets a value that determines whether an object can respond to user-generated events.",
                 &C::Enabled, &C::Enabled),
        property("Font", "Returns a Font object.", &C::Font, &C::Font),
        method("Refresh", "Forces a complete repaint of a object.", &C::Refresh),
        method("Startup", "this method must be called after the control is visible to complete the initialisation.",
               &C::Startup),
        method("fps",
               "if showFPS is true and this method is called every frame during the endScene() method, the FPS is "
               "shown top left of the control.",
               &C::fps),
        method<C>("showText", "", 2, 3,
                  [](C& c, pc::Arguments& a) {
                      c.showText(a.string(0), rectangle(a, 1), a.colour(2, C::kTextColour));
                      return QVariant();
                  }),
        method("Windowed", "Run in windowed mode.", &C::Windowed),
        method("FullScreen", "Switch to full screen display - All models will need to be reloaded.", &C::FullScreen),
        readOnly("hwnd", "Returns a handle (from Microsoft Windows) to an object's window.", &C::hwnd),
        readOnly("dx", "DirectX Object created during sfCanvas initialization", &C::dx),
        readOnly("d3d", "Direct3D Object", &C::d3d),
        readOnly("d3dd", "D3D Device object", &C::d3dd),
        readOnly("isWindowed", "", &C::isWindowed),
        method("initDefaults", "", &C::initDefaults),
        method("setLight", "adjust the light colour and direction", &C::setLight),
        method("Reset", "This needs to be called if the control is resized.", &C::Reset),
        method("setCamera", "", &C::setCamera),
        method("saveImage", "Save a BMP of the current view (in the folder containing the OCX)", &C::saveImage),
        method("About", "Show the about window for the canvas control.", &C::About),
        method("beginScene", "Clear the back buffer ready for rendering. Draws the sky if the flag is set.",
               &C::beginScene),
        method("endScene", "Renders the scene to the control - shows FPS if flag is set.", &C::endScene),
        method("SetupPixelFog", "", &C::SetupPixelFog, C::kFogFactor),
        method("showOptions", "Display the viewport options form.", &C::showOptions),
        property("fog", "Fog mode switch, density set by fogFactor. Color set by BackColor", &C::fog, &C::fog),
        method("loadTex", "Loads any file (BMP, TGA or DDS) as a Direct3D Texture object", &C::loadTex),
        property("skyTexture", "", &C::skyTexture, &C::skyTexture),
        property("Time", "", &C::Time, &C::Time),
        property("Latitude", "", &C::Latitude, &C::Latitude),
        property("AutoRedraw", "", &C::AutoRedraw, &C::AutoRedraw),
        method("OLEDrag", "", &C::OLEDrag),
        property("OLEDropMode", "", &C::OLEDropMode, &C::OLEDropMode),
        property("screenshotSaveAsJpg", "", &C::screenshotSaveAsJpg, &C::screenshotSaveAsJpg),
        method("setViewParams", "", &C::setViewParams),
        property("Orthogonal", "", &C::Orthogonal, &C::Orthogonal),
    };
    return members;
}

const QVector<pc::Event<sfCanvas>>& sfCanvasEvents()
{
    using pc::event;
    using C = sfCanvas;
    static const QVector<pc::Event<sfCanvas>> events = {
        event("Click", &C::Click),
        event("DblClick", &C::DblClick),
        event("KeyDown", &C::KeyDown),
        event("KeyPress", &C::KeyPress),
        event("KeyUp", &C::KeyUp),
        event("MouseDown", &C::MouseDown),
        event("MouseMove", &C::MouseMove),
        event("MouseUp", &C::MouseUp),
        event("Resize", &C::Resize),
        event("Paint", &C::Paint),
        event("OLEStartDrag", &C::OLEStartDrag),
        event("OLECompleteDrag", &C::OLECompleteDrag),
        event("OLEDragDrop", &C::OLEDragDrop),
        event("OLEDragOver", &C::OLEDragOver),
        event("OLEGiveFeedback", &C::OLEGiveFeedback),
        event("OLESetData", &C::OLESetData),
    };
    return events;
}

sfCanvasObject::sfCanvasObject(pc::ServerModule* module, sfCanvas* control, bool owns)
    : Dispatch(module), control_(control), owns_(owns)
{
    connectEvents();
}

sfCanvasObject::~sfCanvasObject()
{
    eventRelay_.reset();
    if (owns_)
        delete control_.data();
}

pc::Ref<sfCanvasObject> sfCanvasObject::createOwning(pc::ServerModule* module)
{
    return pc::Ref<sfCanvasObject>(new sfCanvasObject(module, new sfCanvas, true));
}

sfCanvas* sfCanvasObject::control() const
{
    return control_.data();
}

bool sfCanvasObject::Supports(const QUuid& iid) const
{
    return iid == IID || Dispatch::Supports(iid);
}

pc::ConnectionPoint* sfCanvasObject::FindConnectionPoint(const QUuid& eventIid)
{
    return eventIid == kDIID___sfCanvas ? &events_ : nullptr;
}

sfCanvas& sfCanvasObject::live() const
{
    if (!control_)
        pc::raise(pc::kErrObjectNotSet);
    return *control_;
}

void sfCanvasObject::connectEvents()
{
    eventRelay_ = std::make_unique<QObject>();
    for (const pc::Event<sfCanvas>& e : sfCanvasEvents())
        e.connect(*control_, eventRelay_.get(), events_);
}

QVariant sfCanvasObject::Invoke(const QString& name, int kind, const QVariantList& args)
{
    return sfCanvasMembers().invoke(live(), name, kind, args);
}

} // namespace orbicam
