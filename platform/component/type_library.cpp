#include "platform/component/type_library.h"

namespace platform::component {
namespace {

template <class T>
const T* findNamed(const QVector<T>& entries, const QString& name)
{
    for (const T& e : entries)
        if (e.name.compare(name, Qt::CaseInsensitive) == 0)
            return &e;
    return nullptr;
}

} // namespace

const MemberInfo* InterfaceInfo::findMember(const QString& memberName) const
{
    return findNamed(members, memberName);
}

const ConstantInfo* EnumerationInfo::findConstant(const QString& constantName) const
{
    return findNamed(constants, constantName);
}

const InterfaceInfo* TypeLibraryInfo::findInterface(const QString& typeName) const
{
    return findNamed(interfaces, typeName);
}

const CoClassInfo* TypeLibraryInfo::findClass(const QString& typeName) const
{
    return findNamed(classes, typeName);
}

const EnumerationInfo* TypeLibraryInfo::findEnumeration(const QString& typeName) const
{
    return findNamed(enumerations, typeName);
}

} // namespace platform::component
