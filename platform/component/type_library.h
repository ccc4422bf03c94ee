#pragma once

#include <QString>
#include <QUuid>
#include <QVector>

// The type information a component library publishes: its classes, interfaces, event interfaces
// and enumerations with their identities, versions and help strings, each found by name (any letter
// case) as a type-library browser finds it. Interfaces list their members in slot order.
namespace platform::component {

// A member of an interface (its CallKind values) or an event of an event interface (kinds 0).
struct MemberInfo {
    QString name;
    int kinds = 0;
    QString help;
};

struct InterfaceInfo {
    QUuid iid;
    QString name;
    QString help = {};
    int major = 0;
    int minor = 0;
    QVector<MemberInfo> members = {};

    const MemberInfo* findMember(const QString& memberName) const;
};

struct ConstantInfo {
    QString name;
    qint32 value = 0;
};

struct EnumerationInfo {
    QUuid id;
    QString name;
    QVector<ConstantInfo> constants;

    const ConstantInfo* findConstant(const QString& constantName) const;
};

// A creatable class: its default interface and the events it raises (a null identity for none).
struct CoClassInfo {
    QUuid clsid;
    QString name;
    QString help;
    QUuid defaultInterface;
    QUuid events = {};
};

struct TypeLibraryInfo {
    QUuid id;
    QString name;
    int major = 1;
    int minor = 0;
    QVector<InterfaceInfo> interfaces = {};
    QVector<CoClassInfo> classes = {};
    QVector<EnumerationInfo> enumerations = {};

    const InterfaceInfo* findInterface(const QString& typeName) const;
    const CoClassInfo* findClass(const QString& typeName) const;
    const EnumerationInfo* findEnumeration(const QString& typeName) const;
};

} // namespace platform::component
