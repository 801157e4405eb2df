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

// Who a bound call goes to: the target object and the identity of the method, compared by both.
// A target that is an engine object (GameObject, Component) is watched through a handle, so the
// identity reads as gone once the object is destroyed and a call through it is skipped, never
// made on a dangling object. The dispatcher's handlers and the widgets' callbacks share it.
class HandlerTarget {
public:
    HandlerTarget() = default;

    // T is the target's class; M the class that declares the method (T itself or a base of it).
    template <class T, class M, class Method>
        requires std::is_base_of_v<M, T> && std::is_member_function_pointer_v<Method M::*>
    HandlerTarget(T* target, Method M::*method) {
        static_assert(sizeof(method) <= sizeof(MethodBytes), "member pointer larger than expected");
        M* self = target;
        target_ = static_cast<const void*>(self);
        type_ = &typeid(M);
        std::memcpy(method_.data(), &method, sizeof(method));
        if constexpr (std::is_base_of_v<Object, T>) {
            if (target) {
                Ref<Object> ref(static_cast<Object*>(target));
                slot_ = ref.slot();
                generation_ = ref.generation();
                watched_ = true;
            }
        }
    }

    // True while there is a target and, for an engine object, it has not been destroyed.
    bool IsLive() const {
        if (!target_)
            return false;
        if (watched_)
            return detail::ObjectTable::Lookup(slot_, generation_) != nullptr;
        return true;
    }
    // The target object; null when there is none or an engine target is destroyed.
    const void* Target() const { return IsLive() ? target_ : nullptr; }
    // The class declaring the method; typeid(void) when there is no target.
    const std::type_info& Type() const { return type_ ? *type_ : typeid(void); }

    // The target as M and the method as Method M::*, as they were given.
    template <class M>
    M* As() const {
        return static_cast<M*>(const_cast<void*>(target_));
    }
    template <class M, class Method>
    Method M::*MethodAs() const {
        Method M::*m;
        std::memcpy(&m, method_.data(), sizeof(m));
        return m;
    }

    friend bool operator==(const HandlerTarget& a, const HandlerTarget& b) {
        return a.target_ == b.target_ && a.slot_ == b.slot_ && a.generation_ == b.generation_ && a.SameType(b) &&
               a.method_ == b.method_;
    }

private:
    using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;

    bool SameType(const HandlerTarget& o) const {
        if (type_ == o.type_)
            return true;
        return type_ && o.type_ && *type_ == *o.type_;
    }

    const void* target_ = nullptr;
    const std::type_info* type_ = nullptr;
    MethodBytes method_{};
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
    bool watched_ = false;
};

class Handler {
public:
    using FreeFunction = void (*)(const Objs&);

    // An empty handler: no target, no method; calling it does nothing.
    Handler() = default;

    // T is the target's class; M the class that declares the method (T itself or a base of it).
    template <class T, class M>
        requires std::is_base_of_v<M, T>
    Handler(T* target, void (M::*method)(const Objs&)) : target_(target, method) {
        call_ = [](const Handler& h, const Objs& objs) {
            using Method = void(const Objs&);
            (h.target_.As<M>()->*h.target_.MethodAs<M, Method>())(objs);
        };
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
        return free_ || target_.IsLive();
    }
    // The target object, null for a free function and once an engine target is destroyed.
    const void* Target() const { return target_.Target(); }
    bool IsFreeFunction() const { return free_ != nullptr; }
    // The target's type for reports; typeid(void) for a free function (whose target is empty:
    // not looked at, so that a dispatcher's walk reads only the handler's first bytes).
    const std::type_info& TargetType() const { return free_ ? typeid(void) : target_.Type(); }

    // Calls the method on its target with objs. Does nothing for a handler that is not live.
    void operator()(const Objs& objs) const {
        if (IsLive())
            call_(*this, objs);
    }
    // The call for a caller that has just seen IsLive() hold (a dispatcher's walk), without
    // looking again.
    void CallLive(const Objs& objs) const { call_(*this, objs); }

    friend bool operator==(const Handler& a, const Handler& b) {
        if (a.free_ || b.free_)
            return a.free_ == b.free_ && !a.target_.Target() && !b.target_.Target();
        return a.target_ == b.target_;
    }

private:
    using Thunk = void (*)(const Handler&, const Objs&);

    // What every call reads first, ahead of the target: a free function's call touches only
    // these, within one cache line however the list's storage is aligned.
    Thunk call_ = nullptr;
    FreeFunction free_ = nullptr;
    HandlerTarget target_;
};

} // namespace eng
