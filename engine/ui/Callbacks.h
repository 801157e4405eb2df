#pragma once
// Handler lists of the widgets (a button's click list, a toggle's change list, ...). A handler
// made from a component and one of its methods carries both identities, so adding the same
// method of the same component twice keeps one entry and removing it needs no stored token.
// A handler whose component was destroyed is skipped and dropped.
#include <array>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng::ui {

class Callback {
public:
    Callback() = default;
    // A free function or lambda: equal only to copies of itself.
    Callback(std::function<void()> fn) : fn_(std::move(fn)), id_(NextId()) {}
    template <class X>
        requires std::is_base_of_v<Component, X>
    Callback(X* target, void (X::*method)())
        : fn_([target, method] { (target->*method)(); }), target_(Ref<Component>(target)), bound_(true) {
        static_assert(sizeof(method) <= sizeof(methodKey_));
        std::memcpy(methodKey_.data(), &method, sizeof(method));
    }

    bool operator==(const Callback& o) const {
        if (bound_ != o.bound_) return false;
        if (bound_) return target_ == o.target_ && methodKey_ == o.methodKey_;
        return id_ == o.id_;
    }
    explicit operator bool() const { return static_cast<bool>(fn_); }
    // False once the bound component is gone.
    bool IsValid() const { return fn_ && (!bound_ || static_cast<bool>(target_)); }
    void operator()() const {
        if (IsValid()) fn_();
    }

private:
    static uint64_t NextId() {
        static uint64_t next = 0;
        return ++next;
    }
    std::function<void()> fn_;
    Ref<Component> target_;
    std::array<unsigned char, 2 * sizeof(void*)> methodKey_{};
    uint64_t id_ = 0;
    bool bound_ = false;
};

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
