/*
 * Drives icon effects and a card flip by setting up tween components on the objects. The opacity
 * pulse is a loop of callbacks: PlayAlpha enters End1, the tween of each half cycle names the
 * other half as its finish callback, and isStop is looked at only between halves. Scale and
 * rotation use one ping-pong tween each, switched on and off. The card flip is a routine started
 * through play, which keeps a single flip running.
 */
#include "src/app/IconAnim.h"

#include "engine/ui/Callbacks.h"
#include "engine/ui/Sprite.h"

namespace Devozaz {

// ---- IconAnim

void IconAnim::SetSpriteAlpha(float a) {
    if (auto* s = GetComponent<eng::ui::Sprite>()) s->SetAlpha(a);
}

void IconAnim::SetAlphaZero() { SetSpriteAlpha(1.0f); }

void IconAnim::PlayAlpha(float time) {
    useTime = time;
    isStop = false;
    End1();
}

// useTime is read anew for each half, so PlayAlpha(0.4f) gives a down-and-up pulse of 0.8;
// PlayScale writes the same field and so sets the length of the next half.
void IconAnim::NewHalf(float from, float to, void (IconAnim::*next)()) {
    // Each half cycle gets a fresh tween, so exactly one alpha tween is on the object.
    if (auto* old = GetComponent<eng::ui::TweenAlpha>()) eng::Object::DestroyImmediate(old);
    SetSpriteAlpha(from);
    auto* t = gameObject()->AddComponent<eng::ui::TweenAlpha>();
    t->duration = useTime;
    t->from = from;
    t->to = to;
    t->onFinished.Set(eng::ui::Callback(this, next));
    ta = eng::Ref<eng::ui::TweenAlpha>(t);
    t->PlayForward();
}

void IconAnim::End1() {
    if (isStop) {
        SetSpriteAlpha(1.0f);
        return;
    }
    NewHalf(1.0f, 0.5f, &IconAnim::End0);
}

void IconAnim::End0() {
    if (isStop) {
        SetSpriteAlpha(1.0f);
        return;
    }
    NewHalf(0.5f, 1.0f, &IconAnim::End1);
}

void IconAnim::PlayScale(float time, float scale) {
    useTime = time;
    auto* t = GetComponent<eng::ui::TweenScale>();
    if (!t) {
        t = gameObject()->AddComponent<eng::ui::TweenScale>();
        t->duration = time;
    }
    t->from = {scale, scale, scale};
    t->to = eng::Vec3::One();
    t->style = eng::ui::TweenStyle::PingPong;
    t->SetEnabled(true);
}

void IconAnim::StopScale() {
    transform().SetLocalScale(eng::Vec3::One());
    // The tween is only disabled, so the next PlayScale finds it and switches it on again.
    if (auto* t = GetComponent<eng::ui::TweenScale>()) t->SetEnabled(false);
}

void IconAnim::PlayRotate(float time, float r) {
    auto* t = GetComponent<eng::ui::TweenRotation>();
    if (!t) {
        t = gameObject()->AddComponent<eng::ui::TweenRotation>();
        t->duration = time;
    }
    t->from = {0, 0, -r};
    t->to = {0, 0, r};
    t->style = eng::ui::TweenStyle::PingPong;
    t->SetEnabled(true);
}

void IconAnim::StopRotate() {
    transform().SetLocalRotation(eng::Quat::Identity());
    if (auto* t = GetComponent<eng::ui::TweenRotation>()) t->SetEnabled(false);
}

// ---- TweenFlipCARDS

void TweenFlipCARDS::reset() {
    if (positive) {
        positive->SetActive(true);
        positive->transform().SetLocalEulerAngles({0, 0, 0});
    }
    if (reverse) {
        reverse->SetActive(false);
        reverse->transform().SetLocalEulerAngles({0, 90, 0});
    }
}

void TweenFlipCARDS::play() {
    // A flip still under way is dropped together with its end callback; only the new flip reports
    // its end.
    if (flipRoutine) StopRoutine(flipRoutine);
    flipRoutine = StartRoutine(Flip());
}

void TweenFlipCARDS::del() {
    if (positive)
        if (auto* t = positive->GetComponent<eng::ui::TweenRotation>()) eng::Object::DestroyImmediate(t);
    if (reverse)
        if (auto* t = reverse->GetComponent<eng::ui::TweenRotation>()) eng::Object::DestroyImmediate(t);
}

// Two quarter turns of durationTime each: with the default 0.5 the callback comes after 1 second.
// A missing side is skipped, but the waits and the callback still happen.
eng::Routine TweenFlipCARDS::Flip() {
    if (positive) positive->SetActive(true);
    if (reverse) reverse->SetActive(false);
    if (positive) {
        auto* t = eng::ui::TweenRotation::Begin(positive.Get(), durationTime, {0, 90, 0});
        t->from = {0, 0, 0};
        t->PlayForward();
    }
    co_await eng::WaitSeconds(durationTime);
    if (positive) positive->SetActive(false);
    if (reverse) {
        reverse->SetActive(true);
        auto* t = eng::ui::TweenRotation::Begin(reverse.Get(), durationTime, {0, 0, 0});
        // Starting at -90 lets the back carry on in the direction the front was turning, instead
        // of swinging back.
        t->from = {0, -90, 0};
        t->SetEnabled(true);
        t->PlayForward();
    }
    co_await eng::WaitSeconds(durationTime);
    if (endCallBack) endCallBack();
}

} // namespace Devozaz
