/*
 * Implements three small window components driven from outside. A click message makes LabelClick
 * look up the link at the last pointer position and pass it to the native bridge. SpecAnim
 * combines tweens with two named timers, and UIUtils does its work during Awake.
 */
#include "src/app/SmallPanels.h"

#include "engine/core/Log.h"
#include "engine/platform/DesktopNative.h"
#include "engine/platform/NativeBridge.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "src/app/UIManager.h"

namespace Devozaz {

void LabelClick::OnMessage(std::string_view name, const std::any&) {
    if (name == "OnClick") OnClick();
}

void LabelClick::OnClick() {
    auto* label = GetComponent<eng::ui::Label>();
    if (!label) return;
    std::string link = label->GetUrlAtPosition(eng::ui::EventSystem::lastWorldPosition());
    // No link lies under the tap, so the click has no effect.
    if (link.empty()) return;
    eng::NativeBridge::Current().CallStatic(eng::DesktopNative::ApplicationClass, "OpenURL", {link});
}

// Both tweens last 0.5 seconds. The shake starts 1 second after the call and lasts 1 second, so
// the end at 2 seconds falls as it finishes.
void SpecAnim::Play(CallBack callBack) {
    _callBack = std::move(callBack);
    // The end timer hides the object, so a repeated Play has to show it again.
    gameObject()->SetActive(true);
    if (eng::GameObject* i = icon.Get()) {
        i->transform().SetLocalPosition({0, 355, 0});
        eng::Tween::MoveTo(i, {0, 0, 0}, 0.5f).Local().Ease(eng::EaseType::Linear);
        i->transform().SetLocalScale({0.1f, 0.1f, 0.1f});
        eng::Tween::ScaleTo(i, {1, 1, 1}, 0.5f).Ease(eng::EaseType::Linear);
    }
    // Timers rather than a routine: hiding the object at the end must not cut the callback off.
    eng::Ref<SpecAnim> self(this);
    Invoke("Shake", [self] {
        if (!self) return;
        if (eng::GameObject* i = self->icon.Get()) eng::Tween::ShakePosition(i, {0.1f, 0.1f, 0.1f}, 1.0f);
    }, 1.0f);
    Invoke("End", [self] {
        if (!self) return;
        self->gameObject()->SetActive(false);
        // A later Play replaced the callback: every pending end calls the latest one.
        if (self->_callBack) self->_callBack();
    }, 2.0f);
}

void UIUtils::ResetChildPos() {
    eng::GameObject* self = gameObject();
    self->transform().SetLocalPosition({1, 1, 1});
    for (int i = 0; i < self->ChildCount(); ++i) {
        eng::GameObject* c = self->GetChild(i);
        c->transform().SetLocalScale({1, 1, 1});
        c->transform().SetLocalPosition({0, 0, 0});
    }
    // Removes the component alone; the panel and its children stay.
    eng::Object::Destroy(this);
}

} // namespace Devozaz
