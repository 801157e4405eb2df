/*
 * Keeps a value per toggle, shows it through the check mark's alpha and holds numbered groups to
 * one choice when a toggle is switched on. Awake enters each toggle in a shared list, which Set
 * and GetActiveToggle search by group. A click arrives through OnMessage and ends in Set.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Widget.h"

namespace eng::ui {
namespace {

std::vector<Ref<Toggle>>& All() {
    static std::vector<Ref<Toggle>> all;
    return all;
}
Ref<Toggle>& Current() {
    static Ref<Toggle> c;
    return c;
}

} // namespace

Toggle* Toggle::current() { return Current().Get(); }

Toggle* Toggle::GetActiveToggle(int group) {
    auto& all = All();
    // Drops references whose toggle is gone, so the loop below can dereference each one.
    std::erase_if(all, [](const Ref<Toggle>& t) { return !t; });
    for (const auto& t : all)
        if (t->group == group && t->value_) return t.Get();
    return nullptr;
}

void Toggle::Awake() {
    All().push_back(Ref<Toggle>(this));
    value_ = startsActive;
    awake_ = true;
    Apply();
}

void Toggle::OnEnable() { Apply(); }

void Toggle::OnDestroy() {
    std::erase_if(All(), [this](const Ref<Toggle>& t) { return !t || t.Get() == this; });
}

void Toggle::Apply() {
    if (Widget* w = activeSprite.Get()) w->SetAlpha(value_ ? 1.0f : 0.0f);
}

void Toggle::Set(bool state, bool notify) {
    if (!awake_) {
        // Awake copies startsActive into the value, so an early Set must store it there or be
        // lost.
        startsActive = state;
        value_ = state;
        Apply();
        return;
    }
    if (value_ == state) return;
    if (state && group != 0) {
        // Iterates over a copy: onChange handlers may create or destroy toggles, which changes the
        // shared list.
        auto all = All();
        for (const auto& t : all)
            if (t && t.Get() != this && t->group == group && t->value_) t->Set(false, notify);
    }
    value_ = state;
    Apply();
    if (notify) {
        // Restored afterwards, so a handler that sets another toggle sees itself as current again.
        Ref<Toggle> previous = Current();
        Current() = Ref<Toggle>(this);
        onChange.Execute();
        Current() = previous;
    }
}

void Toggle::OnMessage(std::string_view name, const std::any&) {
    if (name != "OnClick" || !isActiveAndEnabled()) return;
    if (group != 0) {
        if (!value_) Set(true);
        else if (optionCanBeNone) Set(false);
    } else {
        Set(!value_);
    }
}

} // namespace eng::ui
