#pragma once

#include <QString>
#include <QVector>

#include "platform/component/block_pool.h"
#include "platform/component/dispatch.h"

// The scripting collection: objects in order, addressed 1-based by position or by an optional key
// (keys compare without regard to case). Counts are 32-bit.
namespace platform::component {

class Collection : public Dispatch {
public:
    static constexpr QUuid IID{0x47a71054, 0xd34c, 0x404c, 0xaa, 0x5c, 0xe5, 0x6e, 0x3e, 0x73, 0x7e, 0x8b};

    explicit Collection(ServerModule* module = nullptr) : Dispatch(module) {}

    // Every item with children has a collection: they come from a pool.
    static void* operator new(std::size_t size) { return pooledNew<Collection>(size); }
    static void operator delete(void* p, std::size_t size) noexcept { pooledDelete<Collection>(p, size); }

    qint32 Count() const { return qint32(items_.size()); }
    // Error 9 for a position outside 1..Count, 5 for an unknown key.
    ObjectRef Item(qint32 index) const;
    ObjectRef Item(const QString& key) const;
    // Appends; a key already in use raises error 457.
    void Add(const ObjectRef& item, const QString& key = QString());
    // Appends without a key, taking over the caller's reference.
    void Add(ObjectRef&& item);
    // Makes room for `count` items in all, so that adding up to them allocates nothing.
    void reserve(qint32 count) { items_.reserve(count); }
    void Remove(qint32 index);
    void Remove(const QString& key);

    // Empties the collection and hands its items to the caller (to release them in its own order).
    QVector<ObjectRef> TakeAll();

    // The item at `index` as interface I (null when it is not one).
    template <class I>
    Ref<I> ItemAs(qint32 index) const { return query<I>(Item(index)); }

    // Members Count, Item, Add and Remove by name; Item is also the default member ("").
    QVariant Invoke(const QString& name, int kind, const QVariantList& args) override;
    bool Supports(const QUuid& iid) const override;

private:
    int indexOfKey(const QString& key) const;

    QVector<ObjectRef> items_;
    QVector<QString> keys_; // parallel to items_ once a key is used, lower case, "" for none
};

} // namespace platform::component
