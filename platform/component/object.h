#pragma once

#include <QMetaType>
#include <QUuid>
#include <atomic>
#include <utility>

// Reference-counted component objects with interface queries. An object starts with no reference;
// Ref<T> holds one, and the last Release deletes the object. Interfaces are single-inheritance
// chains over Object, so an interface pointer is the object pointer and a query is a check.
namespace platform::component {

class ConnectionPoint;
class ServerModule;
template <class T>
class Ref;
template <class T, class... Args>
Ref<T> make(Args&&... args);

// Tells a constructor that the maker has counted the object in its module already.
struct AlreadyCounted {};
inline constexpr AlreadyCounted kAlreadyCounted{};

// The standard identity of the base interface every object answers to.
inline constexpr QUuid kIID_IUnknown{0x00000000, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Inline: a large file's items pass through these hundreds of thousands of times.
    unsigned long AddRef() { return ++refs_; }
    unsigned long Release()
    {
        const unsigned long left = --refs_;
        if (left == 0)
            delete this;
        return left;
    }
    // The object with one more reference when it implements the interface, else nullptr.
    Object* QueryInterface(const QUuid& iid);
    virtual bool Supports(const QUuid& iid) const;
    // The source of the events of an event interface, or nullptr when the object raises none.
    virtual ConnectionPoint* FindConnectionPoint(const QUuid& eventIid);
    // The references held now; 1 tells a holder it is the last.
    unsigned long referenceCount() const { return refs_; }

protected:
    // Objects of a component library count themselves in its module, so it knows when it may unload.
    explicit Object(ServerModule* module = nullptr);
    Object(ServerModule* module, AlreadyCounted) : module_(module) {}
    virtual ~Object();

private:
    template <class T, class... Args>
    friend Ref<T> make(Args&&... args);

    std::atomic<unsigned long> refs_{0};
    ServerModule* module_;
};

// An owning reference, like a smart pointer that counts in the object itself.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : p_(p) { if (p_) p_->AddRef(); }
    Ref(const Ref& o) : Ref(o.p_) {}
    Ref(Ref&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(o.get()) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(Ref<U>&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    ~Ref() { if (p_) p_->Release(); }
    Ref& operator=(Ref o) noexcept { std::swap(p_, o.p_); return *this; }

    // Takes over a reference the caller already holds (as from QueryInterface).
    static Ref adopt(T* p) { Ref r; r.p_ = p; return r; }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    bool operator==(const Ref& o) const { return p_ == o.p_; }
    bool operator!=(const Ref& o) const { return p_ != o.p_; }

private:
    template <class U>
    friend class Ref;

    T* p_ = nullptr;
};

using ObjectRef = Ref<Object>;

template <class T, class... Args>
Ref<T> make(Args&&... args)
{
    T* p = new T(std::forward<Args>(args)...);
    Object* o = p;
    // No one else can see the new object: its first reference needs no locked increment.
    if (o->refs_.load(std::memory_order_relaxed) == 0)
        o->refs_.store(1, std::memory_order_relaxed);
    else
        o->AddRef();
    return Ref<T>::adopt(p);
}

// The interface I of an object (I names its identity as I::IID), or null when it has none.
template <class I>
Ref<I> query(Object* object)
{
    if (!object)
        return {};
    return Ref<I>::adopt(static_cast<I*>(object->QueryInterface(I::IID)));
}
template <class I, class T>
Ref<I> query(const Ref<T>& object) { return query<I>(static_cast<Object*>(object.get())); }

} // namespace platform::component

Q_DECLARE_METATYPE(platform::component::ObjectRef)
