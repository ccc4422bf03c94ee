#pragma once

#include <QUuid>

// The viewport library's published identities, chosen once and never to change: hosts and the
// component registry bind to them. The classes that carry them and the server that registers
// them both read them from here.
namespace orbicam {

inline constexpr QUuid kLIBID_orbicam{0x3ce8f2aa, 0x042d, 0x4257, 0xbb, 0xdf, 0xa0, 0x2f, 0x0b, 0x37, 0x57, 0xb4};
// The type library's name and version.
inline constexpr char kTypeLibraryName[] = "orbicam";
inline constexpr int kTypeLibraryMajor = 2;
inline constexpr int kTypeLibraryMinor = 11;

// The viewport control, its default interface (type-library name "_sfCanvas") and its events
// ("__sfCanvas"), and the fog enumeration.
inline constexpr QUuid kCLSID_sfCanvas{0xff16d254, 0x2143, 0x4f18, 0xa8, 0x5f, 0x6d, 0x59, 0x3d, 0xce, 0xe0, 0x88};
inline constexpr QUuid kIID__sfCanvas{0x4daf0a5a, 0x600a, 0x4086, 0xa7, 0x30, 0xe9, 0x77, 0xa1, 0x78, 0x5f, 0xc7};
inline constexpr QUuid kDIID___sfCanvas{0xf3efe996, 0x6e60, 0x41ee, 0x89, 0x38, 0x60, 0x1b, 0xd2, 0x63, 0xf3, 0xf0};
inline constexpr QUuid kTYPEID_eFog{0x57673639, 0x0cba, 0x4b01, 0x83, 0x87, 0x57, 0xac, 0xea, 0x25, 0x3d, 0x00};
inline constexpr char kProgIdSfCanvas[] = "orbicam.sfCanvas";
inline constexpr char kSfCanvasHelp[] = "Basic Direct3D Canvas for 3D rendering";

// The shape model and its interface "_sfModel".
inline constexpr QUuid kCLSID_sfModel{0xea133e06, 0x99a1, 0x4c6a, 0xb5, 0x94, 0x37, 0xf9, 0x94, 0xd6, 0x62, 0x94};
inline constexpr QUuid kIID__sfModel{0x91fd169e, 0x3557, 0x4c60, 0xb4, 0x21, 0x65, 0xa2, 0xcf, 0xed, 0xe3, 0x81};
inline constexpr char kProgIdSfModel[] = "orbicam.sfModel";
inline constexpr char kHelpSfModel[] = "MSTS Shape File Model Object";

// The member-less particle class.
inline constexpr QUuid kCLSID_sfParticle{0x8b451d09, 0x9d13, 0x473c, 0xaf, 0xeb, 0x16, 0x62, 0x72, 0x15, 0x2a, 0xf3};
inline constexpr QUuid kIID__sfParticle{0xa129156e, 0x906d, 0x496b, 0x8e, 0x1e, 0xb3, 0xd3, 0x06, 0x4b, 0x8e, 0x52};
inline constexpr char kProgIdSfParticle[] = "orbicam.sfParticle";

} // namespace orbicam
