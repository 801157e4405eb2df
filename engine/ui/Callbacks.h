#pragma once
// The widgets' callbacks (a button's click list, a toggle's change list, an event listener's touch
// slots). A callback made from an object and one of its methods carries the same identity as a
// dispatcher handler (eng::HandlerTarget): adding the same method of the same object twice keeps
// one entry, removing it needs no stored token, and once the object is destroyed the callback is
// skipped and dropped, never called on a dangling object. Code with an object binds its method;
// a plain function or lambda is for code that has none (it must not capture an object's this).
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Handler.h"
#include "engine/core/Object.h"

namespace eng::ui {

template <class... Args>
class Slot {
public:
    Slot() = default;
    // A free function or lambda: equal only to copies of itself.
    Slot(std::function<void(Args...)> fn) : fn_(std::move(fn)), id_(NextId()) {}
    template <class F>
        requires(std::is_invocable_v<F&, Args...> && !std::is_same_v<std::decay_t<F>, Slot> &&
                 !std::is_same_v<std::decay_t<F>, std::function<void(Args...)>>)
    Slot(F fn) : Slot(std::function<void(Args...)>(std::move(fn))) {}
    // A method of an engine object, skipped once the object is destroyed.
    template <class X, class M>
        requires std::is_base_of_v<Object, X> && std::is_base_of_v<M, X>
    Slot(X* target, void (M::*method)(Args...)) : target_(target, method), bound_(true) {
        call_ = [](const HandlerTarget& t, Args... args) {
            using Method = void(Args...);
            (t.As<M>()->*t.MethodAs<M, Method>())(std::forward<Args>(args)...);
        };
    }

    bool operator==(const Slot& o) const {
        if (bound_ != o.bound_) return false;
        if (bound_) return target_ == o.target_;
        return id_ == o.id_;
    }
    explicit operator bool() const { return bound_ || static_cast<bool>(fn_); }
    // False once the bound object is gone.
    bool IsValid() const { return bound_ ? target_.IsLive() : static_cast<bool>(fn_); }
    void operator()(Args... args) const {
        if (!IsValid()) return;
        if (bound_) call_(target_, std::forward<Args>(args)...);
        else fn_(std::forward<Args>(args)...);
    }

private:
    static uint64_t NextId() {
        static uint64_t next = 0;
        return ++next;
    }
    std::function<void(Args...)> fn_;
    HandlerTarget target_;
    void (*call_)(const HandlerTarget&, Args...) = nullptr;
    uint64_t id_ = 0;
    bool bound_ = false;
};

using Callback = Slot<>;

class CallbackList {
public:
    // Appends unless an equal handler is there.
    void Add(Callback cb) {
        for (const auto& c : list_)
            if (c == cb) return;
        list_.push_back(std::move(cb));
    }
    // Replaces every handler with this one.
    void Set(Callback cb) {
        list_.clear();
        list_.push_back(std::move(cb));
    }
    void Remove(const Callback& cb) {
        for (auto it = list_.begin(); it != list_.end(); ++it)
            if (*it == cb) {
                list_.erase(it);
                return;
            }
    }
    void Clear() { list_.clear(); }
    bool Empty() const { return list_.empty(); }
    size_t Size() const { return list_.size(); }
    // The handlers in order (to copy them onto another list).
    const std::vector<Callback>& Items() const { return list_; }

    // Calls each handler in order; handlers added or removed meanwhile take effect next time.
    void Execute() {
        std::vector<Callback> copy = list_;
        bool dropped = false;
        for (const auto& c : copy) {
            if (!c.IsValid()) {
                dropped = true;
                continue;
            }
            c();
        }
        if (dropped)
            std::erase_if(list_, [](const Callback& c) { return !c.IsValid(); });
    }

private:
    std::vector<Callback> list_;
};

} // namespace eng::ui
