#include "viewport/canvas/sf_canvas_dispatch.h"

#include <QMimeData>
#include <QRect>
#include <cmath>

#include "viewport/canvas/sf_canvas.h"
#include "viewport/canvas/sf_canvas_device_types.h"

namespace orbicam {

namespace pc = platform::component;

namespace {

constexpr int kGet = pc::kCallGet;
constexpr int kGetPut = pc::kCallGet | pc::kCallPut;
constexpr int kGetPutRef = pc::kCallGet | pc::kCallPutRef;
constexpr int kMethod = pc::kCallMethod;

double number(const QVariantList& args, int i)
{
    bool ok = false;
    const double d = args.at(i).toDouble(&ok);
    if (!ok || args.at(i).metaType() == QMetaType::fromType<pc::ObjectRef>())
        pc::raise(pc::kErrTypeMismatch);
    return d;
}

float single(const QVariantList& args, int i, float fallback = 0.0f)
{
    if (i >= args.size() || !args.at(i).isValid())
        return fallback;
    return float(number(args, i));
}

// A signed 32-bit value, halves to even; error 6 when it does not fit.
qint32 longValue(const QVariantList& args, int i)
{
    const double r = std::nearbyint(number(args, i));
    if (r < -2147483648.0 || r > 2147483647.0)
        pc::raise(pc::kErrOverflow);
    return qint32(r);
}

// An OLE colour: 32 bits, whether given signed or unsigned.
quint32 colour(const QVariantList& args, int i)
{
    const double r = std::nearbyint(number(args, i));
    if (r < -2147483648.0 || r > 4294967295.0)
        pc::raise(pc::kErrOverflow);
    return r < 0 ? quint32(qint32(r)) : quint32(r);
}

// A rectangle given as a QRect or as the four numbers left, top, right, bottom.
TextRect rectangle(const QVariantList& args, int i)
{
    const QVariant& v = args.at(i);
    if (v.metaType() == QMetaType::fromType<QRect>()) {
        const QRect r = v.toRect();
        return {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
    }
    const QVariantList l = v.toList();
    if (l.size() != 4)
        pc::raise(pc::kErrTypeMismatch);
    return {longValue(l, 0), longValue(l, 1), longValue(l, 2), longValue(l, 3)};
}

bool isPut(int kind)
{
    return kind & (pc::kCallPut | pc::kCallPutRef);
}

} // namespace

const QVector<sfCanvasMember>& sfCanvasMembers()
{
    static const QVector<sfCanvasMember> members = {
        {"d3dx8", kGetPutRef, "D3DX8 helper object - useful for several load and save functions"},
        {"showFPS", kGetPut, "if true and the fps method is being called every frame, the fps is shown top left."},
        {"tripleBuffer", kGetPut, "Some cards give a performance gain in full screen mode with this set."},
        {"AntiAlias", kGetPut, "Full Scene Anti-Alias - Full screen mode only."},
        {"anisotropicFilter", kGetPut, "Anisotropic filtering on/off - Full Screen only?"},
        {"sky", kGetPut, ""},
        {"fogFactor", kGetPut, "Fog Density - from 0.0 to 1.0"},
        {"screenshotLocation", kGetPut, ""},
        {"OK", kGet, "Set after Windowed or FullScreen functions to indicate if the function completed successfully."},
        {"BackColor", kGetPut,
         "Returns/sets the background color used to display text and graphics in an object. ** Also sets the Fog "
         "Color **"},
        {"ForeColor", kGetPut, "Returns/sets the foreground color used to display text and graphics in an object."},
        {"Enabled", kGetPut,
         "Returns/sets a value that determines whether an object can respond to user-generated events."},
        {"Font", kGetPutRef, "Returns a Font object."},
        {"Refresh", kMethod, "Forces a complete repaint of a object."},
        {"Startup", kMethod, "this method must be called after the control is visible to complete the initialisation."},
        {"fps", kMethod,
         "if showFPS is true and this method is called every frame during the endScene() method, the FPS is shown "
         "top left of the control."},
        {"showText", kMethod, ""},
        {"Windowed", kMethod, "Run in windowed mode."},
        {"FullScreen", kMethod, "Switch to full screen display - All models will need to be reloaded."},
        {"hwnd", kGet, "Returns a handle (from Microsoft Windows) to an object's window."},
        {"dx", kGet, "DirectX Object created during sfCanvas initialization"},
        {"d3d", kGet, "Direct3D Object"},
        {"d3dd", kGet, "D3D Device object"},
        {"isWindowed", kGet, ""},
        {"initDefaults", kMethod, ""},
        {"setLight", kMethod, "adjust the light colour and direction"},
        {"Reset", kMethod, "This needs to be called if the control is resized."},
        {"setCamera", kMethod, ""},
        {"saveImage", kMethod, "Save a BMP of the current view (in the folder containing the OCX)"},
        {"About", kMethod, "Show the about window for the canvas control."},
        {"beginScene", kMethod, "Clear the back buffer ready for rendering. Draws the sky if the flag is set."},
        {"endScene", kMethod, "Renders the scene to the control - shows FPS if flag is set."},
        {"SetupPixelFog", kMethod, ""},
        {"showOptions", kMethod, "Display the viewport options form."},
        {"fog", kGetPut, "Fog mode switch, density set by fogFactor. Color set by BackColor"},
        {"loadTex", kMethod, "Loads any file (BMP, TGA or DDS) as a Direct3D Texture object"},
        {"skyTexture", kGetPut, ""},
        {"Time", kGetPut, ""},
        {"Latitude", kGetPut, ""},
        {"AutoRedraw", kGetPut, ""},
        {"OLEDrag", kMethod, ""},
        {"OLEDropMode", kGetPut, ""},
        {"screenshotSaveAsJpg", kGetPut, ""},
        {"setViewParams", kMethod, ""},
        {"Orthogonal", kGetPut, ""},
    };
    return members;
}

const QVector<const char*>& sfCanvasEvents()
{
    static const QVector<const char*> events = {
        "Click",   "DblClick", "KeyDown",      "KeyPress",        "KeyUp",       "MouseDown",
        "MouseMove", "MouseUp", "Resize",      "Paint",           "OLEStartDrag", "OLECompleteDrag",
        "OLEDragDrop", "OLEDragOver", "OLEGiveFeedback", "OLESetData",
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

pc::Ref<sfCanvasObject> sfCanvasObject::wrap(sfCanvas* control)
{
    return pc::Ref<sfCanvasObject>(new sfCanvasObject(&module(), control, false));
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
    sfCanvas* c = control_.data();
    eventRelay_ = std::make_unique<QObject>();
    QObject* relay = eventRelay_.get();
    pc::ConnectionPoint* e = &events_;
    auto fire = [e](const char* name, QVariantList args) { e->Fire(QLatin1String(name), args); };
    QObject::connect(c, &sfCanvas::Click, relay, [fire] { fire("Click", {}); });
    QObject::connect(c, &sfCanvas::DblClick, relay, [fire] { fire("DblClick", {}); });
    QObject::connect(c, &sfCanvas::KeyDown, relay, [fire](qint16 k, qint16 s) { fire("KeyDown", {k, s}); });
    QObject::connect(c, &sfCanvas::KeyPress, relay, [fire](qint16 k) { fire("KeyPress", {k}); });
    QObject::connect(c, &sfCanvas::KeyUp, relay, [fire](qint16 k, qint16 s) { fire("KeyUp", {k, s}); });
    QObject::connect(c, &sfCanvas::MouseDown, relay,
                     [fire](qint16 b, qint16 s, float x, float y) { fire("MouseDown", {b, s, x, y}); });
    QObject::connect(c, &sfCanvas::MouseMove, relay,
                     [fire](qint16 b, qint16 s, float x, float y) { fire("MouseMove", {b, s, x, y}); });
    QObject::connect(c, &sfCanvas::MouseUp, relay,
                     [fire](qint16 b, qint16 s, float x, float y) { fire("MouseUp", {b, s, x, y}); });
    QObject::connect(c, &sfCanvas::Resize, relay, [fire] { fire("Resize", {}); });
    QObject::connect(c, &sfCanvas::Paint, relay, [fire] { fire("Paint", {}); });
    QObject::connect(c, &sfCanvas::OLEStartDrag, relay, [fire](QMimeData* d, qint32& effects) {
        fire("OLEStartDrag", {QVariant::fromValue(static_cast<QObject*>(d)), effects});
    });
    QObject::connect(c, &sfCanvas::OLECompleteDrag, relay, [fire](qint32 effect) { fire("OLECompleteDrag", {effect}); });
    QObject::connect(c, &sfCanvas::OLEDragDrop, relay,
                     [fire](const QMimeData* d, qint32 effect, qint16 b, qint16 s, float x, float y) {
                         fire("OLEDragDrop", {QVariant::fromValue(const_cast<QObject*>(static_cast<const QObject*>(d))),
                                              effect, b, s, x, y});
                     });
    QObject::connect(c, &sfCanvas::OLEDragOver, relay,
                     [fire](const QMimeData* d, qint32 effect, qint16 b, qint16 s, float x, float y, qint16 state) {
                         fire("OLEDragOver", {QVariant::fromValue(const_cast<QObject*>(static_cast<const QObject*>(d))),
                                              effect, b, s, x, y, state});
                     });
    QObject::connect(c, &sfCanvas::OLEGiveFeedback, relay,
                     [fire](qint32 effect, bool cursors) { fire("OLEGiveFeedback", {effect, cursors}); });
    QObject::connect(c, &sfCanvas::OLESetData, relay, [fire](QMimeData* d, qint16 format) {
        fire("OLESetData", {QVariant::fromValue(static_cast<QObject*>(d)), format});
    });
}

QVariant sfCanvasObject::Invoke(const QString& name, int kind, const QVariantList& args)
{
    sfCanvas& c = live();
    const bool put = isPut(kind);
    // A property: read with no argument, assign with the value as the only one.
    auto property = [&](auto get, auto set) -> QVariant { return pc::propertyCall(put, args, get, set); };
    auto readOnly = [&](auto get) -> QVariant {
        if (put)
            pc::raise(pc::kErrNoSuchMember);
        pc::Arguments(args, 0, 0);
        return get();
    };
    auto flag = [&](bool (sfCanvas::*get)() const, void (sfCanvas::*set)(bool)) {
        return property([&] { return QVariant((c.*get)()); }, [&] { (c.*set)(args.at(0).toBool()); });
    };

    if (pc::isMember(name, "d3dx8"))
        return property([&] { return QVariant::fromValue(c.d3dx8()); }, [&] {
            if (args.at(0).metaType() != QMetaType::fromType<D3DX8Ref>())
                pc::raise(pc::kErrTypeMismatch);
            c.d3dx8(args.at(0).value<D3DX8Ref>());
        });
    if (pc::isMember(name, "showFPS"))
        return flag(&sfCanvas::showFPS, &sfCanvas::showFPS);
    if (pc::isMember(name, "tripleBuffer"))
        return flag(&sfCanvas::tripleBuffer, &sfCanvas::tripleBuffer);
    if (pc::isMember(name, "AntiAlias"))
        return flag(&sfCanvas::AntiAlias, &sfCanvas::AntiAlias);
    if (pc::isMember(name, "anisotropicFilter"))
        return flag(&sfCanvas::anisotropicFilter, &sfCanvas::anisotropicFilter);
    if (pc::isMember(name, "sky"))
        return flag(&sfCanvas::sky, &sfCanvas::sky);
    if (pc::isMember(name, "fogFactor"))
        return property([&] { return QVariant(c.fogFactor()); }, [&] { c.fogFactor(single(args, 0)); });
    if (pc::isMember(name, "screenshotLocation"))
        return property([&] { return QVariant(c.screenshotLocation()); },
                        [&] { c.screenshotLocation(pc::Arguments(args, 1, 1).string(0)); });
    if (pc::isMember(name, "OK"))
        return readOnly([&] { return QVariant(c.OK()); });
    if (pc::isMember(name, "BackColor"))
        return property([&] { return QVariant(c.BackColor()); }, [&] { c.BackColor(colour(args, 0)); });
    if (pc::isMember(name, "ForeColor"))
        return property([&] { return QVariant(c.ForeColor()); }, [&] { c.ForeColor(colour(args, 0)); });
    if (pc::isMember(name, "Enabled"))
        return flag(&sfCanvas::Enabled, &sfCanvas::Enabled);
    if (pc::isMember(name, "Font"))
        return property([&] { return QVariant::fromValue(c.Font()); }, [&] {
            if (args.at(0).metaType() != QMetaType::fromType<QFont>())
                pc::raise(pc::kErrTypeMismatch);
            c.Font(args.at(0).value<QFont>());
        });
    if (pc::isMember(name, "hwnd"))
        return readOnly([&] { return QVariant(c.hwnd()); });
    if (pc::isMember(name, "dx"))
        return readOnly([&] { return QVariant::fromValue(c.dx()); });
    if (pc::isMember(name, "d3d"))
        return readOnly([&] { return QVariant::fromValue(c.d3d()); });
    if (pc::isMember(name, "d3dd"))
        return readOnly([&] { return QVariant::fromValue(c.d3dd()); });
    if (pc::isMember(name, "isWindowed"))
        return readOnly([&] { return QVariant(c.isWindowed()); });
    if (pc::isMember(name, "fog"))
        return property([&] { return QVariant(qint32(c.fog())); }, [&] { c.fog(eFog(longValue(args, 0))); });
    if (pc::isMember(name, "skyTexture"))
        return property([&] { return QVariant(c.skyTexture()); },
                        [&] { c.skyTexture(pc::Arguments(args, 1, 1).string(0)); });
    if (pc::isMember(name, "Time"))
        return property([&] { return QVariant(c.Time()); }, [&] { c.Time(longValue(args, 0)); });
    if (pc::isMember(name, "Latitude"))
        return property([&] { return QVariant(c.Latitude()); }, [&] { c.Latitude(longValue(args, 0)); });
    if (pc::isMember(name, "AutoRedraw"))
        return flag(&sfCanvas::AutoRedraw, &sfCanvas::AutoRedraw);
    if (pc::isMember(name, "OLEDropMode"))
        return property([&] { return QVariant(c.OLEDropMode()); },
                        [&] { c.OLEDropMode(pc::Arguments(args, 1, 1).integer(0)); });
    if (pc::isMember(name, "screenshotSaveAsJpg"))
        return flag(&sfCanvas::screenshotSaveAsJpg, &sfCanvas::screenshotSaveAsJpg);
    if (pc::isMember(name, "Orthogonal"))
        return flag(&sfCanvas::Orthogonal, &sfCanvas::Orthogonal);

    // Methods.
    if (put)
        pc::raise(pc::kErrNoSuchMember);
    if (pc::isMember(name, "showText")) {
        pc::Arguments(args, 2, 3);
        c.showText(pc::Arguments(args, 2, 3).string(0), rectangle(args, 1),
                   args.size() > 2 && args.at(2).isValid() ? colour(args, 2) : 0xFFFFCC00u);
        return {};
    }
    if (pc::isMember(name, "FullScreen")) {
        pc::Arguments(args, 2, 2);
        qint32 width = longValue(args, 0);
        qint32 height = longValue(args, 1);
        return c.FullScreen(width, height);
    }
    if (pc::isMember(name, "setLight")) {
        pc::Arguments(args, 6, 6);
        c.setLight(single(args, 0), single(args, 1), single(args, 2), single(args, 3), single(args, 4),
                   single(args, 5));
        return {};
    }
    if (pc::isMember(name, "setCamera")) {
        pc::Arguments(args, 9, 9);
        c.setCamera(single(args, 0), single(args, 1), single(args, 2), single(args, 3), single(args, 4),
                    single(args, 5), single(args, 6), single(args, 7), single(args, 8));
        return {};
    }
    if (pc::isMember(name, "SetupPixelFog")) {
        pc::Arguments(args, 1, 2);
        c.SetupPixelFog(longValue(args, 0), single(args, 1, 0.08f));
        return {};
    }
    if (pc::isMember(name, "loadTex"))
        return QVariant::fromValue(c.loadTex(pc::Arguments(args, 1, 1).string(0)));
    if (pc::isMember(name, "setViewParams")) {
        pc::Arguments(args, 3, 3);
        c.setViewParams(single(args, 0), single(args, 1), single(args, 2));
        return {};
    }
    pc::Arguments(args, 0, 0);
    if (pc::isMember(name, "Refresh"))
        c.Refresh();
    else if (pc::isMember(name, "Startup"))
        c.Startup();
    else if (pc::isMember(name, "fps"))
        c.fps();
    else if (pc::isMember(name, "Windowed"))
        return c.Windowed();
    else if (pc::isMember(name, "initDefaults"))
        c.initDefaults();
    else if (pc::isMember(name, "Reset"))
        c.Reset();
    else if (pc::isMember(name, "saveImage"))
        c.saveImage();
    else if (pc::isMember(name, "About"))
        c.About();
    else if (pc::isMember(name, "beginScene"))
        return c.beginScene();
    else if (pc::isMember(name, "endScene"))
        c.endScene();
    else if (pc::isMember(name, "showOptions"))
        c.showOptions();
    else if (pc::isMember(name, "OLEDrag"))
        return c.OLEDrag();
    else
        pc::raise(pc::kErrNoSuchMember);
    return {};
}

} // namespace orbicam
