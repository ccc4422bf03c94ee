#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "canvas_fixture.h"
#include "platform/component/by_reference.h"
#include "platform/component/component_registry.h"
#include "viewport/orbicam_module.h"
#include "viewport/canvas/sf_canvas_dispatch.h"
#include "viewport/model/sf_model_interface.h"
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

TEST(OrbicamModule, PublishesItsTypeInformationByName)
{
    const pc::TypeLibraryInfo& library = module().typeLibrary();

    const pc::CoClassInfo* canvas = library.findClass(QStringLiteral("SFCANVAS"));
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->clsid, kCLSID_sfCanvas);
    EXPECT_EQ(canvas->help, QStringLiteral("Basic Direct3D Canvas for 3D rendering"));
    const pc::InterfaceInfo* canvasInterface = library.findInterface(QStringLiteral("_sfCanvas"));
    ASSERT_NE(canvasInterface, nullptr);
    EXPECT_EQ(canvas->defaultInterface, canvasInterface->iid);
    EXPECT_EQ(canvasInterface->findMember(QStringLiteral("fullscreen"))->help,
              QStringLiteral("Switch to full screen display - All models will need to be reloaded."));
    const pc::InterfaceInfo* events = library.findInterface(QStringLiteral("__sfCanvas"));
    ASSERT_NE(events, nullptr);
    EXPECT_EQ(canvas->events, events->iid);
    EXPECT_EQ(events->members.size(), 16);
    EXPECT_NE(events->findMember(QStringLiteral("OLESetData")), nullptr);

    const pc::EnumerationInfo* fog = library.findEnumeration(QStringLiteral("efog"));
    ASSERT_NE(fog, nullptr);
    EXPECT_EQ(fog->id, kTYPEID_eFog);
    ASSERT_EQ(fog->constants.size(), 3);
    EXPECT_EQ(fog->findConstant(QStringLiteral("None"))->value, 0);
    EXPECT_EQ(fog->findConstant(QStringLiteral("Linear"))->value, 1);
    EXPECT_EQ(fog->findConstant(QStringLiteral("Exponential"))->value, 2);

    const pc::CoClassInfo* model = library.findClass(QStringLiteral("sfModel"));
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->clsid, kCLSID_sfModel);
    EXPECT_EQ(model->help, QStringLiteral("MSTS Shape File Model Object"));
    const pc::InterfaceInfo* modelInterface = library.findInterface(QStringLiteral("_sfModel"));
    ASSERT_NE(modelInterface, nullptr);
    EXPECT_EQ(model->defaultInterface, modelInterface->iid);
    EXPECT_EQ(modelInterface->help, QStringLiteral("MSTS Shape File Model Object"));
    EXPECT_EQ(modelInterface->major, 1);
    EXPECT_EQ(modelInterface->minor, 4);
    // Every member's help string, as the model's interface publishes it ("" where it gives none).
    const QVector<QPair<QString, QString>> help = {
        {"d3dd",
         "Direct3DDevice8 object where the model is to be drawn. Must be set before calling showObject Method."},
        {"textureSearchPath",
         "If a texture is not found in the same folder as the S file, this ; delimited string is scanned."},
        {"loadAce", "Load ACE file into Texture8 structure"},
        {"readFile", "Returns uncompressed file in a byte array. Return values >0 indicate an error."},
        {"fileName", "Setting this property triggers the loading of the S file and all textures into memory. Check "
                     "info property for loading error messages."},
        {"showModel", "renders the object onto the current device within a BeginScene/EndScene pair."},
        {"lodRange", "Get distance for the lod index given. The index starts at 1."},
        {"lodPolys", ""},
        {"lodPrims", ""},
        {"numLODs", "How many LOD's"},
        {"setMatrix", "Sets the main position and orientation of the model."},
        {"getSphere", "Pass values by reference to return the coordinates of the centre and radius of the model "
                      "view sphere."},
        {"defaultRender", "This can be called if the sfModel object is not being used in an sfCanvas Control."},
        {"info", "File Loading Info - blank of OK"},
        {"nTextures", ""},
        {"getTexInfo", ""},
        {"ResetState", ""},
        {"setTexture", ""},
        {"getTexture", ""},
        {"force16BitTexture", ""},
        {"getBoundingBox", ""},
        {"triggerAnim", ""},
        {"loadAceFiles", ""},
        {"shareTextures", ""},
    };
    ASSERT_EQ(modelInterface->members.size(), help.size());
    for (int i = 0; i < help.size(); ++i) {
        EXPECT_EQ(modelInterface->members.at(i).name, help.at(i).first);
        const pc::MemberInfo* member = modelInterface->findMember(help.at(i).first.toUpper());
        ASSERT_NE(member, nullptr) << help.at(i).first.toStdString();
        EXPECT_EQ(member->help, help.at(i).second) << help.at(i).first.toStdString();
    }

    const pc::CoClassInfo* particle = library.findClass(QStringLiteral("sfParticle"));
    ASSERT_NE(particle, nullptr);
    EXPECT_TRUE(library.findInterface(QStringLiteral("_sfParticle"))->members.isEmpty());
    EXPECT_EQ(library.findClass(QStringLiteral("CompressZIt")), nullptr) << "private to the library";
}
