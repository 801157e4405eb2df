#pragma once
// Handler: a callable bound to a target and a method, compared by both, so that a handler made anew
// for the same object and method equals the one registered earlier:
//
//   dispatcher.AddEvent(-60001, eng::Handler(this, &Clock::OnSecond), false);
//   dispatcher.RemoveEvent(-60001, eng::Handler(this, &Clock::OnSecond));   // finds it
//
// A handler whose target is an engine object (GameObject, Component) watches it through a handle:
// once the object is destroyed the handler has no target any more and is never called. Targets
// of other types must outlive their registration. A handler made from a free function has no
// target object and is always live.
#include <any>
#include <array>
#include <cstdint>
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace eng {

// The argument array of a handler; may be empty.
using Objs = std::vector<std::any>;

class Handler {
public:
    using FreeFunction = void (*)(const Objs&);

    // An empty handler: no target, no method; calling it does nothing.
    Handler() = default;

    // T is the target's class; M the class that declares the method (T itself or a base of it).
    template <class T, class M>
        requires std::is_base_of_v<M, T>
    Handler(T* target, void (M::*method)(const Objs&)) {
        static_assert(sizeof(method) <= sizeof(MethodBytes), "member pointer larger than expected");
        M* self = target;
        target_ = static_cast<const void*>(self);
        type_ = &typeid(M);
        std::memcpy(method_.data(), &method, sizeof(method));
        call_ = [](const Handler& h, const Objs& objs) {
            void (M::*m)(const Objs&);
            std::memcpy(&m, h.method_.data(), sizeof(m));
            (static_cast<M*>(const_cast<void*>(h.target_))->*m)(objs);
        };
        if constexpr (std::is_base_of_v<Object, T>) {
            if (target) {
                Ref<Object> ref(static_cast<Object*>(target));
                slot_ = ref.slot();
                generation_ = ref.generation();
                watched_ = true;
            }
        }
    }

    // A lambda without captures, as a free function.
    template <class F>
        requires(std::is_convertible_v<F, FreeFunction> && !std::is_same_v<std::decay_t<F>, FreeFunction> &&
                 !std::is_same_v<std::decay_t<F>, std::nullptr_t>)
    Handler(F fn) : Handler(static_cast<FreeFunction>(fn)) {}

    Handler(FreeFunction fn) {
        free_ = fn;
        if (fn)
            call_ = [](const Handler& h, const Objs& objs) { h.free_(objs); };
    }

    // False for an empty handler and for one whose engine object has been destroyed.
    bool IsLive() const {
        if (!call_)
            return false;
        if (!free_ && !target_)
            return false;
        if (watched_)
            return detail::ObjectTable::Lookup(slot_, generation_) != nullptr;
        return true;
    }
    // The target object, null for a free function and once an engine target is destroyed.
    const void* Target() const {
        if (watched_ && !IsLive())
            return nullptr;
        return target_;
    }
    bool IsFreeFunction() const { return free_ != nullptr; }
    // The target's type for reports; typeid(void) for a free function.
    const std::type_info& TargetType() const { return type_ ? *type_ : typeid(void); }

    // Calls the method on its target with objs. Does nothing for a handler that is not live.
    void operator()(const Objs& objs) const {
        if (IsLive())
            call_(*this, objs);
    }

    friend bool operator==(const Handler& a, const Handler& b) {
        if (a.free_ || b.free_)
            return a.free_ == b.free_ && !a.target_ && !b.target_;
        return a.target_ == b.target_ && a.slot_ == b.slot_ && a.generation_ == b.generation_ &&
               a.SameType(b) && a.method_ == b.method_;
    }

private:
    using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;
    using Thunk = void (*)(const Handler&, const Objs&);

    bool SameType(const Handler& o) const {
        if (type_ == o.type_)
            return true;
        return type_ && o.type_ && *type_ == *o.type_;
    }

    const void* target_ = nullptr;
    const std::type_info* type_ = nullptr;
    MethodBytes method_{};
    FreeFunction free_ = nullptr;
    Thunk call_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
    bool watched_ = false;
};

} // namespace eng
