#pragma once

#include <QString>
#include <QUuid>
#include <QVector>
#include <atomic>
#include <functional>

#include "platform/component/object.h"
#include "platform/component/type_library.h"

// One in-process component library: its type library, its creatable classes, the count of its live
// objects and locks, and the work behind its four exported entry points (entry_points.h).
namespace platform::component {

// Status codes of the entry points and the class factory, as their callers test them.
enum Status : qint32 {
    kOk = 0,
    kFalse = 1,
    kNoInterface = qint32(0x80004002),
    kPointer = qint32(0x80004003),
    kClassNotAvailable = qint32(0x80040111),
    kRegistrationFailed = qint32(0x80040201),
};

inline constexpr QUuid kIID_IClassFactory{0x00000001, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};

struct ClassInfo {
    QUuid clsid;
    QString progId;
    // Makes a new object counted in the module.
    std::function<ObjectRef(ServerModule*)> create;
};

class ServerModule {
public:
    ServerModule(TypeLibraryInfo typeLibrary, QVector<ClassInfo> classes);

    const TypeLibraryInfo& typeLibrary() const { return typeLibrary_; }
    const QVector<ClassInfo>& classes() const { return classes_; }
    const ClassInfo* findClass(const QUuid& clsid) const;

    void objectCreated() { ++objects_; }
    void objectDestroyed() { --objects_; }
    // For a maker of many objects at once, which counts them in batches (see kAlreadyCounted).
    void objectsCreated(long count) { objects_ += count; }
    void objectsDestroyed(long count) { objects_ -= count; }
    long objectCount() const { return objects_; }
    void lockServer(bool lock) { lock ? ++locks_ : --locks_; }

    // The entry points: the class factory of a class, whether no object or lock is left, and the
    // writing and removing of the library's entries in the per-user component registry.
    qint32 GetClassObject(const QUuid& clsid, const QUuid& iid, void** out);
    qint32 CanUnloadNow() const;
    qint32 RegisterServer(const QString& libraryPath) const;
    qint32 UnregisterServer() const;

private:
    TypeLibraryInfo typeLibrary_;
    QVector<ClassInfo> classes_;
    std::atomic<long> objects_{0};
    std::atomic<long> locks_{0};
};

// Makes objects of one class; what DllGetClassObject hands out.
class ClassFactory : public Object {
public:
    static constexpr QUuid IID = kIID_IClassFactory;

    ClassFactory(ServerModule* module, const ClassInfo& info);
    // A new object's interface `iid` with one reference held for the caller, or nullptr with the
    // status in `status`.
    virtual Object* CreateInstance(const QUuid& iid, qint32* status = nullptr);
    virtual void LockServer(bool lock);
    bool Supports(const QUuid& iid) const override;

private:
    ServerModule* module_;
    ClassInfo info_;
};

// The path of the loaded library that holds `address`.
QString libraryPathOf(const void* address);

} // namespace platform::component
