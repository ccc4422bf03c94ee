#include "platform/component/component_registry.h"

#include <dlfcn.h>

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include "platform/component/component_error.h"
#include "platform/component/entry_points.h"
#include "platform/component/server_module.h"

namespace platform::component {
namespace {

constexpr char kClassesGroup[] = "CLSID";
constexpr char kProgIdsGroup[] = "ProgID";
constexpr char kTypeLibrariesGroup[] = "TypeLib";
constexpr char kFolderName[] = "plinthwork";
constexpr char kFileName[] = "components.ini";
constexpr char kGetClassObjectSymbol[] = "DllGetClassObject";

QString guidKey(const QUuid& id)
{
    return id.toString(QUuid::WithBraces).toUpper();
}

// ProgIDs are names without regard to case, so they are stored in lower case.
QString progIdKey(const QString& progId)
{
    return progId.toLower();
}

bool finish(QSettings& settings)
{
    settings.sync();
    return settings.status() == QSettings::NoError;
}

} // namespace

QString registryFilePath()
{
    const QString overridden = qEnvironmentVariable(kRegistryFileVariable);
    if (!overridden.isEmpty())
        return overridden;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("%1/%2").arg(QLatin1String(kFolderName), QLatin1String(kFileName)));
}

bool registerServer(const TypeLibraryInfo& typeLibrary, const QVector<ClassInfo>& classes,
                    const QString& libraryPath)
{
    if (libraryPath.isEmpty())
        return false;
    QSettings settings(registryFilePath(), QSettings::IniFormat);
    for (const ClassInfo& c : classes) {
        const QString clsid = guidKey(c.clsid);
        settings.beginGroup(QLatin1String(kClassesGroup));
        settings.setValue(clsid + QStringLiteral("/ProgID"), c.progId);
        settings.setValue(clsid + QStringLiteral("/InprocServer"), libraryPath);
        settings.setValue(clsid + QStringLiteral("/TypeLib"), guidKey(typeLibrary.id));
        settings.endGroup();
        settings.beginGroup(QLatin1String(kProgIdsGroup));
        settings.setValue(progIdKey(c.progId) + QStringLiteral("/CLSID"), clsid);
        settings.endGroup();
    }
    settings.beginGroup(QLatin1String(kTypeLibrariesGroup));
    const QString lib = guidKey(typeLibrary.id);
    settings.setValue(lib + QStringLiteral("/Name"), typeLibrary.name);
    settings.setValue(lib + QStringLiteral("/Version"),
                      QStringLiteral("%1.%2").arg(typeLibrary.major).arg(typeLibrary.minor));
    settings.setValue(lib + QStringLiteral("/Path"), libraryPath);
    settings.endGroup();
    return finish(settings);
}

bool unregisterServer(const TypeLibraryInfo& typeLibrary, const QVector<ClassInfo>& classes)
{
    QSettings settings(registryFilePath(), QSettings::IniFormat);
    for (const ClassInfo& c : classes) {
        settings.remove(QStringLiteral("%1/%2").arg(QLatin1String(kClassesGroup), guidKey(c.clsid)));
        settings.remove(QStringLiteral("%1/%2").arg(QLatin1String(kProgIdsGroup), progIdKey(c.progId)));
    }
    settings.remove(QStringLiteral("%1/%2").arg(QLatin1String(kTypeLibrariesGroup), guidKey(typeLibrary.id)));
    return finish(settings);
}

std::optional<Registration> findRegistration(const QString& progId)
{
    const QSettings settings(registryFilePath(), QSettings::IniFormat);
    const QUuid clsid(settings
                          .value(QStringLiteral("%1/%2/CLSID")
                                     .arg(QLatin1String(kProgIdsGroup), progIdKey(progId)))
                          .toString());
    if (clsid.isNull())
        return std::nullopt;
    const QString classKey = QStringLiteral("%1/%2/").arg(QLatin1String(kClassesGroup), guidKey(clsid));
    const QString path = settings.value(classKey + QStringLiteral("InprocServer")).toString();
    if (path.isEmpty())
        return std::nullopt;
    return Registration{clsid, settings.value(classKey + QStringLiteral("ProgID")).toString(), path};
}

ObjectRef createObject(const QString& progId)
{
    const std::optional<Registration> reg = findRegistration(progId);
    if (!reg)
        raise(kErrCannotCreate);
    // The library stays loaded: objects it made may outlive this call.
    void* handle = dlopen(QFile::encodeName(reg->libraryPath).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        raise(kErrCannotCreate);
    const auto getClassObject = reinterpret_cast<GetClassObjectFn>(dlsym(handle, kGetClassObjectSymbol));
    if (!getClassObject)
        raise(kErrCannotCreate);
    void* out = nullptr;
    if (getClassObject(&reg->clsid, &kIID_IClassFactory, &out) != kOk || !out)
        raise(kErrCannotCreate);
    const Ref<ClassFactory> factory = Ref<ClassFactory>::adopt(static_cast<ClassFactory*>(out));
    Object* object = factory->CreateInstance(kIID_IUnknown);
    if (!object)
        raise(kErrCannotCreate);
    return ObjectRef::adopt(object);
}

} // namespace platform::component
