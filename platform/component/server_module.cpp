#include "platform/component/server_module.h"

#include <dlfcn.h>

#include <QFileInfo>

#include "platform/component/component_registry.h"

namespace platform::component {

ServerModule::ServerModule(TypeLibraryInfo typeLibrary, QVector<ClassInfo> classes)
    : typeLibrary_(std::move(typeLibrary)), classes_(std::move(classes))
{
}

const ClassInfo* ServerModule::findClass(const QUuid& clsid) const
{
    for (const ClassInfo& c : classes_)
        if (c.clsid == clsid)
            return &c;
    return nullptr;
}

qint32 ServerModule::GetClassObject(const QUuid& clsid, const QUuid& iid, void** out)
{
    if (!out)
        return kPointer;
    *out = nullptr;
    const ClassInfo* info = findClass(clsid);
    if (!info)
        return kClassNotAvailable;
    const Ref<ClassFactory> factory = make<ClassFactory>(this, *info);
    Object* o = factory->QueryInterface(iid);
    if (!o)
        return kNoInterface;
    *out = o;
    return kOk;
}

qint32 ServerModule::CanUnloadNow() const
{
    return objects_ == 0 && locks_ == 0 ? kOk : kFalse;
}

qint32 ServerModule::RegisterServer(const QString& libraryPath) const
{
    return registerServer(typeLibrary_, classes_, libraryPath) ? kOk : kRegistrationFailed;
}

qint32 ServerModule::UnregisterServer() const
{
    return unregisterServer(typeLibrary_, classes_) ? kOk : kRegistrationFailed;
}

ClassFactory::ClassFactory(ServerModule* module, const ClassInfo& info)
    : Object(module), module_(module), info_(info)
{
}

Object* ClassFactory::CreateInstance(const QUuid& iid, qint32* status)
{
    const ObjectRef object = info_.create(module_);
    Object* o = object ? object->QueryInterface(iid) : nullptr;
    if (status)
        *status = o ? kOk : kNoInterface;
    return o;
}

void ClassFactory::LockServer(bool lock)
{
    module_->lockServer(lock);
}

bool ClassFactory::Supports(const QUuid& iid) const
{
    return iid == IID || Object::Supports(iid);
}

QString libraryPathOf(const void* address)
{
    Dl_info info{};
    if (!dladdr(address, &info) || !info.dli_fname)
        return QString();
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absoluteFilePath();
}

} // namespace platform::component
