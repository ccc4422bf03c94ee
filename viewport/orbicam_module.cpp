#include "viewport/orbicam_module.h"

#include "platform/component/entry_points.h"
#include "viewport/canvas/sf_canvas_dispatch.h"
#include "viewport/model/sf_model.h"
#include "viewport/sf_particle.h"

namespace orbicam {

namespace pc = platform::component;

QVector<pc::ClassInfo> creatableClasses()
{
    return {
        {kCLSID_sfCanvas, QLatin1String(kProgIdSfCanvas),
         [](pc::ServerModule* m) { return pc::ObjectRef(sfCanvasObject::createOwning(m).get()); }},
        {kCLSID_sfModel, QLatin1String(kProgIdSfModel),
         [](pc::ServerModule* m) { return pc::ObjectRef(new sfModel(m)); }},
        {kCLSID_sfParticle, QLatin1String(kProgIdSfParticle),
         [](pc::ServerModule* m) { return pc::ObjectRef(new sfParticle(m)); }},
    };
}

pc::ServerModule& module()
{
    static pc::ServerModule instance(
        {kLIBID_orbicam, QLatin1String(kTypeLibraryName), kTypeLibraryMajor, kTypeLibraryMinor, {}},
        creatableClasses());
    return instance;
}

} // namespace orbicam

PLATFORM_COMPONENT_ENTRY_POINTS(orbicam::module())
