#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "canvas_fixture.h"
#include "platform/component/by_reference.h"
#include "platform/component/component_registry.h"
#include "viewport/orbicam_module.h"
#include "viewport/canvas/sf_canvas_dispatch.h"
#include "viewport/sf_particle.h"

// The control and the library as components: members by name, events through the connection
// point, registration and creation by ProgID.
using namespace orbicam;
namespace pc = platform::component;

TEST(CanvasDispatch, MembersAndEventsAreListedInTheirPublishedOrder)
{
    QStringList names;
    for (const pc::Member<sfCanvas>& m : sfCanvasMembers().rows())
        names << QLatin1String(m.name);
    const QStringList slotOrder = {
        "d3dx8", "showFPS", "tripleBuffer", "AntiAlias", "anisotropicFilter", "sky", "fogFactor",
        "screenshotLocation", "OK", "BackColor", "ForeColor", "Enabled", "Font", "Refresh", "Startup", "fps",
        "showText", "Windowed", "FullScreen", "hwnd", "dx", "d3d", "d3dd", "isWindowed", "initDefaults",
        "setLight", "Reset", "setCamera", "saveImage", "About", "beginScene", "endScene", "SetupPixelFog",
        "showOptions", "fog", "loadTex", "skyTexture", "Time", "Latitude", "AutoRedraw", "OLEDrag",
        "OLEDropMode", "screenshotSaveAsJpg", "setViewParams", "Orthogonal",
    };
    EXPECT_EQ(names, slotOrder);

    QStringList events;
    for (const pc::Event<sfCanvas>& e : sfCanvasEvents())
        events << QLatin1String(e.name);
    const QStringList publishedOrder = {
        "Click", "DblClick", "KeyDown", "KeyPress", "KeyUp", "MouseDown", "MouseMove", "MouseUp", "Resize", "Paint",
        "OLEStartDrag", "OLECompleteDrag", "OLEDragDrop", "OLEDragOver", "OLEGiveFeedback", "OLESetData",
    };
    EXPECT_EQ(events, publishedOrder);
}

TEST(CanvasDispatch, EveryListedMemberAnswersByName)
{
    CanvasHost host;
    const pc::Ref<sfCanvasObject> object = sfCanvasObject::wrap(host.canvas);
    // Reading every property and calling no method: none is unknown.
    for (const pc::Member<sfCanvas>& m : sfCanvasMembers().rows()) {
        if (!(m.kinds & pc::kCallGet))
            continue;
        EXPECT_EQ(errorOf([&] { object->Invoke(QLatin1String(m.name).toString().toUpper(), pc::kCallGet, {}); }), 0)
            << m.name;
    }
}

TEST(CanvasDispatch, CallsByNameReachTheControl)
{
    CanvasHost host;
    sfCanvas& c = *host.canvas;
    const pc::Ref<sfCanvasObject> o = sfCanvasObject::wrap(&c);
    o->Invoke(QStringLiteral("backcolor"), pc::kCallPut, {0xFF0000});
    EXPECT_EQ(c.clearColour(), 0x0000FFu);
    o->Invoke(QStringLiteral("FOG"), pc::kCallPut, {2});
    EXPECT_EQ(o->Invoke(QStringLiteral("fog"), pc::kCallGet, {}).toInt(), 2);
    o->Invoke(QStringLiteral("time"), pc::kCallPut, {600});
    EXPECT_EQ(c.Time(), 600);
    EXPECT_FALSE(o->Invoke(QStringLiteral("d3dd"), pc::kCallGet, {}).value<DeviceRef>());

    EXPECT_TRUE(o->Invoke(QStringLiteral("Windowed"), pc::kCallMethod, {}).toBool());
    o->Invoke(QStringLiteral("initDefaults"), pc::kCallMethod, {});
    EXPECT_EQ(o->Invoke(QStringLiteral("d3dd"), pc::kCallGet, {}).value<DeviceRef>(), c.d3dd());
    o->Invoke(QStringLiteral("SetupPixelFog"), pc::kCallMethod, {1}); // the optional factor is 0.08
    EXPECT_FLOAT_EQ(d3d::DWORDToFloat(host.renderState(d3d::D3DRS_FOGDENSITY)), 0.008f);
    o->Invoke(QStringLiteral("setCamera"), pc::kCallMethod, {0, 0, -5, 0, 0, 0, 0, 1, 0});
    EXPECT_FLOAT_EQ(c.cameraDistance(), 5.0f);
    EXPECT_TRUE(o->Invoke(QStringLiteral("beginScene"), pc::kCallMethod, {}).toBool());
    o->Invoke(QStringLiteral("showText"), pc::kCallMethod, {QStringLiteral("hi"), QVariantList{0, 0, 50, 20}});
    o->Invoke(QStringLiteral("endScene"), pc::kCallMethod, {});

    struct Bad {
        const char* name;
        int kind;
        QVariantList args;
        int error;
    } const bad[] = {
        {"NoSuchThing", pc::kCallMethod, {}, pc::kErrNoSuchMember},
        {"OK", pc::kCallPut, {true}, pc::kErrNoSuchMember},
        {"setLight", pc::kCallMethod, {1, 2}, pc::kErrWrongArguments},
        {"fogFactor", pc::kCallPut, {QStringLiteral("much")}, pc::kErrTypeMismatch},
        {"Time", pc::kCallPut, {1e12}, pc::kErrOverflow},
        {"loadTex", pc::kCallMethod, {QStringLiteral("/no/such/file.bmp")}, d3d::E_FILENOTFOUND},
    };
    for (const Bad& b : bad)
        EXPECT_EQ(errorOf([&] { o->Invoke(QLatin1String(b.name), b.kind, b.args); }), b.error) << b.name;
}

TEST(CanvasDispatch, FullScreenByNameWritesTheDisplaySizeIntoTheCallersVariables)
{
    CanvasHost host;
    const pc::Ref<sfCanvasObject> o = sfCanvasObject::wrap(host.canvas);
    o->Invoke(QStringLiteral("Startup"), pc::kCallMethod, {});
    QVariant width = 0, height = 0;
    EXPECT_TRUE(o->Invoke(QStringLiteral("FullScreen"), pc::kCallMethod, {pc::byRef(width), pc::byRef(height)})
                    .toBool());
    EXPECT_EQ(width.toInt(), 1024);
    EXPECT_EQ(height.toInt(), 768);
    // A size asked for stays as it was.
    QVariant w = 800, h = 600;
    EXPECT_TRUE(o->Invoke(QStringLiteral("FULLSCREEN"), pc::kCallMethod, {pc::byRef(w), pc::byRef(h)}).toBool());
    EXPECT_EQ(w.toInt(), 800);
    EXPECT_EQ(h.toInt(), 600);
    EXPECT_EQ(host.canvas->viewportSize(), QSize(800, 600));
}

TEST(CanvasDispatch, EventsReachAdvisedSinksByName)
{
    CanvasHost host;
    const pc::Ref<sfCanvasObject> o = sfCanvasObject::wrap(host.canvas);
    pc::ConnectionPoint* point = o->FindConnectionPoint(kDIID___sfCanvas);
    ASSERT_NE(point, nullptr);
    QStringList seen;
    point->Advise([&](const QString& event, const QVariantList& args) { seen << event + QString::number(args.size()); });
    emit host.canvas->MouseDown(1, 2, 3.0f, 4.0f);
    emit host.canvas->Resize();
    EXPECT_EQ(seen, (QStringList{"MouseDown4", "Resize0"}));

    // Once the object is gone the control's events reach nobody through it.
    QStringList late;
    {
        const pc::Ref<sfCanvasObject> other = sfCanvasObject::wrap(host.canvas);
        other->FindConnectionPoint(kDIID___sfCanvas)->Advise([&](const QString& event, const QVariantList&) {
            late << event;
        });
    }
    emit host.canvas->Click();
    EXPECT_TRUE(late.isEmpty());
    EXPECT_EQ(seen.last(), QStringLiteral("Click0"));
}

TEST(CanvasDispatch, AWrappedControlThatIsGoneAnswersObjectNotSet)
{
    auto* host = new CanvasHost;
    const pc::Ref<sfCanvasObject> o = sfCanvasObject::wrap(host->canvas);
    delete host;
    EXPECT_EQ(o->control(), nullptr);
    EXPECT_EQ(errorOf([&] { o->Invoke(QStringLiteral("OK"), pc::kCallGet, {}); }), pc::kErrObjectNotSet);
}

TEST(OrbicamModule, RegistersItsClassesAndMakesThemByProgId)
{
    QTemporaryDir dir;
    qputenv(pc::kRegistryFileVariable, QFile::encodeName(dir.filePath(QStringLiteral("reg.ini"))));
    ASSERT_EQ(module().RegisterServer(QStringLiteral("/lib/liborbicam.so")), pc::kOk);
    const auto canvas = pc::findRegistration(QStringLiteral("ORBICAM.SFCANVAS"));
    ASSERT_TRUE(canvas);
    EXPECT_EQ(canvas->clsid, kCLSID_sfCanvas);
    const auto particle = pc::findRegistration(QStringLiteral("orbicam.sfParticle"));
    ASSERT_TRUE(particle);
    EXPECT_EQ(particle->clsid, kCLSID_sfParticle);
    EXPECT_EQ(module().typeLibrary().major, 2);
    EXPECT_EQ(module().typeLibrary().minor, 11);
    qunsetenv(pc::kRegistryFileVariable);

    // The class factory makes a control that lives as long as its object.
    void* out = nullptr;
    ASSERT_EQ(module().GetClassObject(kCLSID_sfCanvas, pc::kIID_IClassFactory, &out), pc::kOk);
    const auto factory = pc::Ref<pc::ClassFactory>::adopt(static_cast<pc::ClassFactory*>(static_cast<pc::Object*>(out)));
    const long before = module().objectCount();
    {
        const auto made = pc::Ref<pc::Object>::adopt(factory->CreateInstance(sfCanvasObject::IID));
        const auto canvasObject = pc::query<sfCanvasObject>(made);
        ASSERT_TRUE(canvasObject);
        ASSERT_NE(canvasObject->control(), nullptr);
        EXPECT_FALSE(canvasObject->Invoke(QStringLiteral("isWindowed"), pc::kCallGet, {}).toBool());
        EXPECT_GT(module().objectCount(), before);
    }
    EXPECT_EQ(module().objectCount(), before);

    ASSERT_EQ(module().GetClassObject(kCLSID_sfParticle, pc::kIID_IClassFactory, &out), pc::kOk);
    const auto particleFactory =
        pc::Ref<pc::ClassFactory>::adopt(static_cast<pc::ClassFactory*>(static_cast<pc::Object*>(out)));
    const auto p = pc::query<sfParticle>(pc::Ref<pc::Object>::adopt(particleFactory->CreateInstance(sfParticle::IID)));
    ASSERT_TRUE(p);
    EXPECT_EQ(errorOf([&] { p->Invoke(QStringLiteral("anything"), pc::kCallGet, {}); }), pc::kErrNoSuchMember);
}
