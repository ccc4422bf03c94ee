#include "platform/component/collection.h"

#include "platform/component/component_error.h"

namespace platform::component {

ObjectRef Collection::Item(qint32 index) const
{
    if (index < 1 || index > items_.size())
        raise(kErrSubscript);
    return items_.at(index - 1);
}

ObjectRef Collection::Item(const QString& key) const
{
    const int i = indexOfKey(key);
    if (i < 0)
        raise(kErrInvalidCall);
    return items_.at(i);
}

void Collection::Add(const ObjectRef& item, const QString& key)
{
    if (!key.isEmpty() && indexOfKey(key) >= 0)
        raise(kErrDuplicateKey);
    // Keys are kept only once one is used: most collections never have any.
    if (!key.isEmpty() && keys_.isEmpty())
        keys_.resize(items_.size());
    items_.append(item);
    if (!keys_.isEmpty() || !key.isEmpty())
        keys_.append(key.toLower());
}

void Collection::Add(ObjectRef&& item)
{
    items_.append(std::move(item));
    if (!keys_.isEmpty())
        keys_.append(QString());
}

void Collection::Remove(qint32 index)
{
    if (index < 1 || index > items_.size())
        raise(kErrSubscript);
    items_.removeAt(index - 1);
    if (!keys_.isEmpty())
        keys_.removeAt(index - 1);
}

void Collection::Remove(const QString& key)
{
    const int i = indexOfKey(key);
    if (i < 0)
        raise(kErrInvalidCall);
    items_.removeAt(i);
    keys_.removeAt(i);
}

QVector<ObjectRef> Collection::TakeAll()
{
    keys_.clear();
    return std::exchange(items_, {});
}

int Collection::indexOfKey(const QString& key) const
{
    if (key.isEmpty() || keys_.isEmpty())
        return -1;
    const QString lower = key.toLower();
    for (int i = 0; i < keys_.size(); ++i)
        if (keys_.at(i) == lower)
            return i;
    return -1;
}

bool Collection::Supports(const QUuid& iid) const
{
    return iid == IID || Dispatch::Supports(iid);
}

QVariant Collection::Invoke(const QString& name, int kind, const QVariantList& args)
{
    if (kind & (kCallPut | kCallPutRef))
        raise(kErrNoSuchMember);
    if (isMember(name, "Count")) {
        Arguments(args, 0, 0);
        return Count();
    }
    if (name.isEmpty() || isMember(name, "Item")) {
        Arguments(args, 1, 1);
        const QVariant& at = args.at(0);
        if (at.metaType().id() == QMetaType::QString)
            return toVariant(Item(at.toString()));
        bool ok = false;
        const qint64 index = at.toLongLong(&ok);
        if (!ok)
            raise(kErrTypeMismatch);
        return toVariant(Item(qint32(qBound<qint64>(-1, index, qint64(INT32_MAX)))));
    }
    if (isMember(name, "Add")) {
        Arguments a(args, 1, 2);
        Add(a.object(0), a.string(1));
        return {};
    }
    if (isMember(name, "Remove")) {
        Arguments(args, 1, 1);
        if (args.at(0).metaType().id() == QMetaType::QString)
            Remove(args.at(0).toString());
        else
            Remove(qint32(qBound<qint64>(-1, args.at(0).toLongLong(), qint64(INT32_MAX))));
        return {};
    }
    raise(kErrNoSuchMember);
}

} // namespace platform::component
