#pragma once
// Small steps the result views share: showing a part, writing a label, sizing a sprite, the
// view's window and the battle it reports.
#include "src/battle_view/GameUIBattleResult.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "engine/ui/Tweener.h"

#include <string>

namespace Devozaz::result {

inline void Show(eng::GameObject* o, bool on) {
    if (o)
        o->SetActive(on);
}
inline void Show(const eng::Ref<eng::GameObject>& o, bool on) { Show(o.Get(), on); }

inline void SetText(const eng::Ref<eng::ui::Label>& label, const std::string& text) {
    if (eng::ui::Label* l = label.Get())
        l->SetText(text);
}

// A child's label below base, or null.
inline eng::ui::Label* LabelAt(const eng::GameObject* base, std::string_view path) {
    eng::GameObject* o = base ? base->FindChild(path) : nullptr;
    return o ? o->GetComponent<eng::ui::Label>() : nullptr;
}

// When the object has a scale tween: scale zero, the tween reset and played forward.
inline void InitTweenScale(eng::GameObject* o) {
    auto* tween = o ? o->GetComponent<eng::ui::TweenScale>() : nullptr;
    if (!tween)
        return;
    o->transform().SetLocalScale({0, 0, 0});
    tween->ResetToBeginning();
    tween->PlayForward();
}

// A view's opening shows the result window and the view; its closing hides both.
inline void OpenView(eng::GameObject* view) {
    if (GameUIBattleResult* w = GameUIBattleResult::instance())
        w->ButtonOpen();
    Show(view, true);
}
inline void CloseView(eng::GameObject* view) {
    Show(view, false);
    if (GameUIBattleResult* w = GameUIBattleResult::instance())
        w->ButtonClose();
}

// The integer part of the blend from 0 to to at t (clamped to 0..1), as the count-ups show it.
inline int32_t CountAt(float t, int32_t to) {
    const float f = t < 0 ? 0.0f : t > 1 ? 1.0f : t;
    return static_cast<int32_t>(static_cast<float>(to) * f);
}

} // namespace Devozaz::result
