#include "platform/component/component_registry.h"

#include <dlfcn.h>

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <functional>
#include <optional>

#include "platform/atomic_file.h"
#include "platform/component/component_error.h"
#include "platform/component/entry_points.h"
#include "platform/component/server_module.h"
#include "platform/file_lock.h"
#include "platform/regular_file.h"

namespace platform::component {
namespace {

constexpr char kClassesGroup[] = "CLSID";
constexpr char kProgIdsGroup[] = "ProgID";
constexpr char kTypeLibrariesGroup[] = "TypeLib";
constexpr char kFolderName[] = "plinthwork";
constexpr char kFileName[] = "components.ini";
constexpr char kGetClassObjectSymbol[] = "DllGetClassObject";
// The registry holds a few lines per registered class; a larger file is not ours and is neither
// read nor replaced.
constexpr qint64 kMaxFileBytes = 4 * 1024 * 1024;

QString guidKey(const QUuid& id)
{
    return id.toString(QUuid::WithBraces).toUpper();
}

// ProgIDs are names without regard to case, so they are stored in lower case.
QString progIdKey(const QString& progId)
{
    return progId.toLower();
}

// QSettings reads an INI file by its name only, and opens whatever the name leads to: a FIFO there
// would hold it for good, a device would be acted on. So it works on a private copy of the
// registry file's bytes, read from a regular file only.
class RegistryCopy {
public:
    // False when the registry file is there but cannot be read.
    bool read()
    {
        QByteArray bytes;
        switch (ReadRegularFile(registryFilePath(), bytes, nullptr, kMaxFileBytes)) {
        case RegularFileOpen::Opened:
        case RegularFileOpen::Missing: break;
        case RegularFileOpen::CannotOpen:
        case RegularFileOpen::NotRegular: return false;
        }
        if (!copy_.open() || copy_.write(bytes) != bytes.size() || !copy_.flush())
            return false;
        settings_.emplace(copy_.fileName(), QSettings::IniFormat);
        return true;
    }
    QSettings& settings() { return *settings_; }
    // Puts the copy as changed in the registry file's place, in one step.
    bool write()
    {
        settings_->sync();
        QByteArray bytes;
        return settings_->status() == QSettings::NoError
            && ReadRegularFile(copy_.fileName(), bytes) == RegularFileOpen::Opened
            && WriteFileAtomically(registryFilePath(), bytes);
    }

private:
    QTemporaryFile copy_;
    std::optional<QSettings> settings_;
};

// Reads the registry, lets change alter it and writes it back, under the registry's lock.
bool changeRegistry(const std::function<void(QSettings&)>& change)
{
    const FileLock lock(registryFilePath());
    RegistryCopy registry;
    if (!lock.locked() || !registry.read())
        return false;
    change(registry.settings());
    return registry.write();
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

QMap<QString, QVariant> RegistryValues()
{
    RegistryCopy registry;
    QMap<QString, QVariant> values;
    if (registry.read()) {
        for (const QString& key : registry.settings().allKeys())
            values.insert(key, registry.settings().value(key));
    }
    return values;
}

bool registerServer(const TypeLibraryInfo& typeLibrary, const QVector<ClassInfo>& classes,
                    const QString& libraryPath)
{
    if (libraryPath.isEmpty())
        return false;
    return changeRegistry([&](QSettings& settings) {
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
    });
}

bool unregisterServer(const TypeLibraryInfo& typeLibrary, const QVector<ClassInfo>& classes)
{
    return changeRegistry([&](QSettings& settings) {
        for (const ClassInfo& c : classes) {
            settings.remove(QStringLiteral("%1/%2").arg(QLatin1String(kClassesGroup), guidKey(c.clsid)));
            settings.remove(QStringLiteral("%1/%2").arg(QLatin1String(kProgIdsGroup), progIdKey(c.progId)));
        }
        settings.remove(QStringLiteral("%1/%2").arg(QLatin1String(kTypeLibrariesGroup), guidKey(typeLibrary.id)));
    });
}

std::optional<Registration> findRegistration(const QString& progId)
{
    const QMap<QString, QVariant> registry = RegistryValues();
    const QUuid clsid(
        registry.value(QStringLiteral("%1/%2/CLSID").arg(QLatin1String(kProgIdsGroup), progIdKey(progId))).toString());
    if (clsid.isNull())
        return std::nullopt;
    const QString classKey = QStringLiteral("%1/%2/").arg(QLatin1String(kClassesGroup), guidKey(clsid));
    const QString path = registry.value(classKey + QStringLiteral("InprocServer")).toString();
    if (path.isEmpty())
        return std::nullopt;
    return Registration{clsid, registry.value(classKey + QStringLiteral("ProgID")).toString(), path};
}

ObjectRef createObject(const QString& progId)
{
    const std::optional<Registration> reg = findRegistration(progId);
    if (!reg)
        raise(kErrCannotCreate);
    // The library's name comes from the registry file, and loading opens what it leads to: only
    // a regular file is loaded (a FIFO would hold the call for good).
    if (!IsRegularFile(reg->libraryPath))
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
