/*
 * Builds what the component server publishes and serves: a list of classes that can be created,
 * each with its factory, and a type library of interfaces, classes and the fog enumeration.
 * module() joins the two into the one ServerModule, which the exported entry points, the factories
 * and the hosts' direct constructors (newSfModel, wrap) all pass to the objects they make.
 */
#include "viewport/orbicam_module.h"

#include "platform/component/entry_points.h"
#include "viewport/canvas/e_fog.h"
#include "viewport/canvas/sf_canvas_dispatch.h"
#include "viewport/model/sf_model.h"
#include "viewport/sf_particle.h"

namespace orbicam {

namespace pc = platform::component;

QVector<pc::ClassInfo> creatableClasses()
{
    // Each entry pairs a class identity and ProgID with a factory that is given the module; the
    // canvas is made through createOwning, the model and the particle directly.
    return {
        {kCLSID_sfCanvas, QLatin1String(kProgIdSfCanvas),
         [](pc::ServerModule* m) { return pc::ObjectRef(sfCanvasObject::createOwning(m).get()); }},
        {kCLSID_sfModel, QLatin1String(kProgIdSfModel),
         [](pc::ServerModule* m) { return pc::ObjectRef(new sfModel(m)); }},
        {kCLSID_sfParticle, QLatin1String(kProgIdSfParticle),
         [](pc::ServerModule* m) { return pc::ObjectRef(new sfParticle(m)); }},
    };
}

pc::TypeLibraryInfo typeLibrary()
{
    pc::TypeLibraryInfo library{kLIBID_orbicam, QLatin1String(kTypeLibraryName), kTypeLibraryMajor,
                                kTypeLibraryMinor};
    const QString modelHelp = QLatin1String(kHelpSfModel);
    // The particle interface carries only its identity and name, with no members.
    library.interfaces = {
        {kIID__sfCanvas, QStringLiteral("_sfCanvas"), {}, 0, 0, sfCanvasMembers().describe()},
        {kDIID___sfCanvas, QStringLiteral("__sfCanvas"), {}, 0, 0, pc::describeEvents(sfCanvasEvents())},
        {_sfModel::IID, QStringLiteral("_sfModel"), modelHelp, _sfModel::kVersionMajor, _sfModel::kVersionMinor,
         sfModelMembers().describe()},
        {kIID__sfParticle, QStringLiteral("_sfParticle")},
    };
    library.classes = {
        {kCLSID_sfCanvas, QStringLiteral("sfCanvas"), QLatin1String(kSfCanvasHelp), kIID__sfCanvas, kDIID___sfCanvas},
        {kCLSID_sfModel, QStringLiteral("sfModel"), modelHelp, _sfModel::IID},
        {kCLSID_sfParticle, QStringLiteral("sfParticle"), {}, kIID__sfParticle},
    };
    pc::EnumerationInfo fog{kTYPEID_eFog, QStringLiteral("eFog"), {}};
    // One constant per entry of kFogModeNames, its value stored as a 32-bit integer.
    for (const FogModeName& mode : kFogModeNames)
        fog.constants.append({QLatin1String(mode.name), qint32(mode.value)});
    library.enumerations = {fog};
    return library;
}

pc::ServerModule& module()
{
    // A function-local static: built from both lists on the first call, and the same instance on
    // every later one.
    static pc::ServerModule instance(typeLibrary(), creatableClasses());
    return instance;
}

// Objects that hosts linked with the library make directly are counted by the server too.
Ref<_sfModel> newSfModel()
{
    return pc::make<sfModel>(&module());
}

pc::Ref<sfCanvasObject> sfCanvasObject::wrap(sfCanvas* control)
{
    return pc::Ref<sfCanvasObject>(new sfCanvasObject(&module(), control, false));
}

} // namespace orbicam

// The exported entry points reach the server only through module().
PLATFORM_COMPONENT_ENTRY_POINTS(orbicam::module())
