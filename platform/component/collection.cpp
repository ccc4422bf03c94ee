#include "platform/component/collection.h"

#include "platform/component/component_error.h"
#include "platform/component/member_table.h"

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

namespace {

// An item addressed by a script: text is a key, anything else a 1-based position (error 13 when it
// is no number).
template <class ByPosition, class ByKey>
QVariant atPositionOrKey(const Arguments& a, ByPosition byPosition, ByKey byKey)
{
    const QVariant& at = a.at(0);
    if (at.metaType().id() == QMetaType::QString)
        return byKey(at.toString());
    bool ok = false;
    const qint64 position = at.toLongLong(&ok);
    if (!ok)
        raise(kErrTypeMismatch);
    return byPosition(qint32(qBound<qint64>(-1, position, qint64(INT32_MAX))));
}

const MemberTable<Collection>& collectionMembers()
{
    using C = Collection;
    static const MemberTable<C> members = {
        readOnly("Count", "", &C::Count),
        defaultMember(method<C>("Item", "", 1, 1,
                                [](C& c, Arguments& a) {
                                    return atPositionOrKey(
                                        a, [&](qint32 position) { return toVariant(c.Item(position)); },
                                        [&](const QString& key) { return toVariant(c.Item(key)); });
                                })),
        method<C>("Add", "", 1, 2,
                  [](C& c, Arguments& a) {
                      c.Add(a.object(0), a.string(1));
                      return QVariant();
                  }),
        method<C>("Remove", "", 1, 1,
                  [](C& c, Arguments& a) {
                      return atPositionOrKey(
                          a, [&](qint32 position) { c.Remove(position); return QVariant(); },
                          [&](const QString& key) { c.Remove(key); return QVariant(); });
                  }),
    };
    return members;
}

} // namespace

QVariant Collection::Invoke(const QString& name, int kind, const QVariantList& args)
{
    return collectionMembers().invoke(*this, name, kind, args);
}

} // namespace platform::component
