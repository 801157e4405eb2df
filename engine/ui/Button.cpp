/*
 * Turns press and click messages into sprite changes and handler runs. Messages and SetIsEnabled
 * update the state flags, and ApplyState then picks the sprite from them.
 */
#include "engine/ui/Button.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Sprite.h"

namespace eng::ui {
namespace {
Ref<Button>& Current() {
    static Ref<Button> current;
    return current;
}
} // namespace

Button* Button::current() { return Current().Get(); }

void Button::SetIsEnabled(bool on) {
    if (isEnabled_ == on) return;
    isEnabled_ = on;
    // Otherwise a button disabled while held would look pressed once enabled again.
    if (!on) pressed_ = false;
    ApplyState();
}

Sprite* Button::TargetSprite() const {
    GameObject* t = tweenTarget ? tweenTarget.Get() : gameObject();
    return t ? t->GetComponent<Sprite>() : nullptr;
}

void Button::ApplyState() {
    Sprite* s = TargetSprite();
    if (!s) return;
    const std::string* name = &normalSprite;
    if (!isEnabled_) name = &disabledSprite;
    else if (pressed_) name = &pressedSprite;
    // A state without a name shows the normal sprite.
    if (name->empty()) name = &normalSprite;
    if (!name->empty()) s->SetSpriteName(*name);
}

void Button::OnMessage(std::string_view name, const std::any& arg) {
    if (!isActiveAndEnabled()) return;
    if (name == "OnPress") {
        if (!isEnabled_) return;
        if (const bool* b = std::any_cast<bool>(&arg)) pressed_ = *b;
        ApplyState();
    } else if (name == "OnClick") {
        if (!isEnabled_) return;
        // Restored afterwards so clicks can nest: if A's handler clicks B, current is B during B's
        // handlers, then A again.
        Ref<Button> previous = Current();
        Current() = Ref<Button>(this);
        onClick.Execute();
        Current() = previous;
    }
}

} // namespace eng::ui
