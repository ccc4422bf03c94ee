#pragma once

#include <QUuid>
#include <QVector>

#include "platform/component/server_module.h"

// The component server of the viewport library: its type library, its creatable classes and the
// count of its live objects. Hosts linked with the library make the control as a widget
// (viewport/sf_canvas.h); outside callers create objects by ProgID through the component registry.
namespace orbicam {

// Identities, chosen once and never to change: hosts bind to them.
inline constexpr QUuid kLIBID_orbicam{0x3ce8f2aa, 0x042d, 0x4257, 0xbb, 0xdf, 0xa0, 0x2f, 0x0b, 0x37, 0x57, 0xb4};
inline constexpr QUuid kCLSID_sfCanvas{0xff16d254, 0x2143, 0x4f18, 0xa8, 0x5f, 0x6d, 0x59, 0x3d, 0xce, 0xe0, 0x88};
// The control's default interface (type-library name "_sfCanvas") and its events ("__sfCanvas").
inline constexpr QUuid kIID__sfCanvas{0x4daf0a5a, 0x600a, 0x4086, 0xa7, 0x30, 0xe9, 0x77, 0xa1, 0x78, 0x5f, 0xc7};
inline constexpr QUuid kDIID___sfCanvas{0xf3efe996, 0x6e60, 0x41ee, 0x89, 0x38, 0x60, 0x1b, 0xd2, 0x63, 0xf3, 0xf0};
inline constexpr QUuid kTYPEID_eFog{0x57673639, 0x0cba, 0x4b01, 0x83, 0x87, 0x57, 0xac, 0xea, 0x25, 0x3d, 0x00};
inline constexpr QUuid kCLSID_sfParticle{0x8b451d09, 0x9d13, 0x473c, 0xaf, 0xeb, 0x16, 0x62, 0x72, 0x15, 0x2a, 0xf3};
inline constexpr QUuid kIID__sfParticle{0xa129156e, 0x906d, 0x496b, 0x8e, 0x1e, 0xb3, 0xd3, 0x06, 0x4b, 0x8e, 0x52};

inline constexpr char kProgIdSfCanvas[] = "orbicam.sfCanvas";
inline constexpr char kProgIdSfParticle[] = "orbicam.sfParticle";
inline constexpr char kSfCanvasHelp[] = "Basic Direct3D Canvas for 3D rendering";

// The type library's name and version.
inline constexpr char kTypeLibraryName[] = "orbicam";
inline constexpr int kTypeLibraryMajor = 2;
inline constexpr int kTypeLibraryMinor = 11;

// The creatable classes, one entry each; a new class of the library adds its line here.
QVector<platform::component::ClassInfo> creatableClasses();
// The type information: the classes with their help strings, the interfaces with their members'
// help strings (from the interfaces' member rows), the control's events and eFog.
platform::component::TypeLibraryInfo typeLibrary();

platform::component::ServerModule& module();

} // namespace orbicam
