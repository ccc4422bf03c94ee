#pragma once

#include <QVector>

#include "platform/component/server_module.h"
#include "viewport/orbicam_ids.h"

// The component server of the viewport library: its type library, its creatable classes and the
// count of its live objects (identities: orbicam_ids.h). Hosts linked with the library make the control as a widget
// (viewport/sf_canvas.h); outside callers create objects by ProgID through the component registry.
namespace orbicam {

// The creatable classes, one entry each; a new class of the library adds its line here.
QVector<platform::component::ClassInfo> creatableClasses();
// The type information: the classes with their help strings, the interfaces with their members'
// help strings (from the interfaces' member rows), the control's events and eFog.
platform::component::TypeLibraryInfo typeLibrary();

platform::component::ServerModule& module();

} // namespace orbicam
