#pragma once
// Small steps the result views share: showing a part, writing a label, sizing a sprite, the
// view's window and the battle it reports.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"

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

// The integer part of the blend from 0 to to at t (clamped to 0..1), as the count-ups show it.
inline int32_t CountAt(float t, int32_t to) {
    const float f = t < 0 ? 0.0f : t > 1 ? 1.0f : t;
    return static_cast<int32_t>(static_cast<float>(to) * f);
}

} // namespace Devozaz::result
