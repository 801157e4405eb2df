#pragma once
// Ref<T>: a handle to an engine object (GameObject or Component) by slot and generation.
// It reads as null once the object is destroyed; a slot handed to a new object carries a new
// generation, so an old handle never comes back to life.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/core/Errors.h"

namespace eng {

class Object;

namespace detail {

struct ObjectSlot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

// Process-wide table of live objects. It outlives World::Reset so that handles from an earlier
// world stay dead.
class ObjectTable {
public:
    // Slot ids start at 1; 0 is the null handle.
    static Object* Lookup(uint32_t slot, uint32_t generation) noexcept {
        if (slot == 0 || slot > slots.size())
            return nullptr;
        const ObjectSlot& s = slots[slot - 1];
        return s.generation == generation ? s.object : nullptr;
    }
    static void Acquire(Object* object, uint32_t& slot, uint32_t& generation);
    static void Release(uint32_t slot);
    static size_t LiveCount();

private:
    constinit static inline std::vector<ObjectSlot> slots;
    constinit static inline std::vector<uint32_t> freeSlots;
};

[[noreturn]] void ThrowNullReference();
[[noreturn]] void ThrowMissingReference(uint32_t slot);

} // namespace detail

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // From a live object; a destroyed or null object gives a null handle.
    Ref(T* object);
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : slot_(other.slot()), generation_(other.generation()) {}

    // The object, or nullptr once destroyed (or when null).
    T* Get() const { return static_cast<T*>(detail::ObjectTable::Lookup(slot_, generation_)); }
    explicit operator bool() const { return Get() != nullptr; }
    // True when the handle never pointed at anything (a destroyed object's handle is not null
    // in this sense, but reads as false).
    bool IsNull() const { return slot_ == 0; }

    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }

    bool operator==(const Ref& o) const { return slot_ == o.slot_ && generation_ == o.generation_; }
    // A destroyed object compares equal to nullptr, as a null handle does.
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    void Reset() { slot_ = 0; generation_ = 0; }
    uint32_t slot() const { return slot_; }
    uint32_t generation() const { return generation_; }

private:
    T* Checked() const {
        if (slot_ == 0)
            detail::ThrowNullReference();
        T* p = Get();
        if (!p)
            detail::ThrowMissingReference(slot_);
        return p;
    }

    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

// A handle of a base type checked down to T; null when the object is not a T.
template <class T, class U>
Ref<T> RefCast(const Ref<U>& r) {
    return Ref<T>(dynamic_cast<T*>(r.Get()));
}

} // namespace eng

template <class T>
struct std::hash<eng::Ref<T>> {
    size_t operator()(const eng::Ref<T>& r) const noexcept {
        return std::hash<uint64_t>()((uint64_t(r.slot()) << 32) | r.generation());
    }
};

#include "engine/core/Object.h"

template <class T>
eng::Ref<T>::Ref(T* object) {
    if (object && object->IsAlive()) {
        slot_ = object->refSlot();
        generation_ = object->refGeneration();
    }
}
