#pragma once

#include <QMap>
#include <QString>
#include <QVariant>
#include <QUuid>
#include <QVector>
#include <optional>

#include "platform/component/object.h"

// The per-user component registry: an INI file that maps each registered class identity to its
// ProgID and library, and each ProgID (any letter case) to its class. Component libraries write it
// from their register entry point; createObject reads it.
namespace platform::component {

struct ClassInfo;
struct TypeLibraryInfo;

// The environment variable that points the registry at another file (tests use a temporary one).
inline constexpr char kRegistryFileVariable[] = "PLINTHWORK_COMPONENT_REGISTRY";

// That variable's value, else components.ini in the per-user configuration folder of plinthwork.
QString registryFilePath();

// Every key of the registry file (groups and key joined by "/", as QSettings names them) with its
// value; none when the file is missing or cannot be read. Only a regular file is read.
QMap<QString, QVariant> RegistryValues();

// Changes are written under a lock on the file beside the registry named like it with ".lock"
// added; false when the registry cannot be locked, read or written, and it is then left as it was.
bool registerServer(const TypeLibraryInfo& typeLibrary, const QVector<ClassInfo>& classes,
                    const QString& libraryPath);
// Removes the library's entries; entries that are not there are no failure.
bool unregisterServer(const TypeLibraryInfo& typeLibrary, const QVector<ClassInfo>& classes);

struct Registration {
    QUuid clsid;
    QString progId;
    QString libraryPath;
};
std::optional<Registration> findRegistration(const QString& progId);

// Loads the registered library of the ProgID, asks its class factory for a new object and returns
// it. Error 429 when the ProgID is not registered, its library does not load or has no entry point,
// or the class cannot be made.
ObjectRef createObject(const QString& progId);

} // namespace platform::component
