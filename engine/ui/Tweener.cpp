/*
 * Moves a progress factor between 0 and 1 over time and hands its eased value to a subclass, which
 * writes one property. Update feeds Step, Step advances the factor and calls Sample, and Sample
 * calls OnUpdate. The Begin functions reuse the object's existing tween of that type or add one,
 * then read the present value as the start. Direction lives only in the sign of amountPerDelta_.
 */
#include "engine/ui/Tweener.h"

#include <cmath>

#include "engine/time/Time.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Widget.h"

namespace eng::ui {
namespace {
Ref<Tweener>& Current() {
    static Ref<Tweener> c;
    return c;
}
} // namespace

Tweener* Tweener::current() { return Current().Get(); }

void Tweener::Play(bool forward) {
    // Only the sign matters to Step, which takes its speed from duration. The factor is kept, so a
    // reversed tween turns back from where it stands.
    amountPerDelta_ = forward ? std::fabs(amountPerDelta_) : -std::fabs(amountPerDelta_);
    // A tween already running keeps its delay count; only a stopped one waits again.
    if (!enabled()) {
        waited_ = 0.0f;
        SetEnabled(true);
    }
}

void Tweener::ResetToBeginning() {
    waited_ = 0.0f;
    factor_ = amountPerDelta_ < 0 ? 1.0f : 0.0f;
    Sample(factor_, false);
}

void Tweener::Update() { Step(ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void Tweener::Step(float dt) {
    if (waited_ < delay) {
        waited_ += dt;
        if (waited_ < delay) return;
        // The time beyond the delay is used: with a delay of 0.5 and steps of 0.3, the second step
        // moves the tween by 0.1.
        dt = waited_ - delay;
    }
    float speed = duration > 0.0f ? 1.0f / duration : 1000.0f;
    float sign = amountPerDelta_ < 0 ? -1.0f : 1.0f;
    factor_ += sign * speed * dt;
    if (style == TweenStyle::Loop) {
        // Subtracting the floor wraps both ways: 1.25 becomes 0.25 and -0.25 becomes 0.75.
        if (factor_ > 1.0f) factor_ -= std::floor(factor_);
        else if (factor_ < 0.0f) factor_ -= std::floor(factor_);
    } else if (style == TweenStyle::PingPong) {
        if (factor_ > 1.0f) {
            // Overshoot is reflected: 1.25 becomes 0.75 and the direction turns, so no time is
            // lost at the ends.
            factor_ = 1.0f - (factor_ - std::floor(factor_));
            amountPerDelta_ = -std::fabs(amountPerDelta_);
        } else if (factor_ < 0.0f) {
            factor_ = -factor_;
            factor_ -= std::floor(factor_);
            amountPerDelta_ = std::fabs(amountPerDelta_);
        }
    }
    // Both comparisons are strict: a Once tween that lands exactly on 1 finishes on its next
    // moving step.
    if (style == TweenStyle::Once && (duration <= 0.0f || factor_ > 1.0f || factor_ < 0.0f)) {
        factor_ = Mathf::Clamp01(factor_);
        Sample(factor_, true);
        // Disabled before the handlers run, so a handler may play the tween again without being
        // undone here.
        SetEnabled(false);
        Ref<Tweener> previous = Current();
        Current() = Ref<Tweener>(this);
        onFinished.Execute();
        Current() = previous;
        return;
    }
    Sample(factor_, false);
}

void Tweener::Sample(float factor, bool isFinished) {
    OnUpdate(Ease(ease, Mathf::Clamp01(factor)), isFinished);
}

TweenPosition* TweenPosition::Begin(GameObject* go, float duration, Vec3 pos) {
    auto* t = Tweener::Begin<TweenPosition>(go, duration);
    // Tweener::Begin samples nothing, so this still reads the untouched position. A reused tween
    // keeps its worldSpace setting.
    t->from = t->worldSpace ? go->transform().position() : go->transform().localPosition();
    t->to = pos;
    if (duration <= 0.0f) {
        // A zero duration applies the end value at once and does not run onFinished.
        t->Sample(1.0f, true);
        t->SetEnabled(false);
    }
    return t;
}

void TweenPosition::SetStartToCurrentValue() {
    from = worldSpace ? transform().position() : transform().localPosition();
}
void TweenPosition::SetEndToCurrentValue() {
    to = worldSpace ? transform().position() : transform().localPosition();
}

void TweenPosition::OnUpdate(float v, bool) {
    Vec3 p = Vec3::LerpUnclamped(from, to, v);
    if (worldSpace) transform().SetPosition(p);
    else transform().SetLocalPosition(p);
}

TweenScale* TweenScale::Begin(GameObject* go, float duration, Vec3 scale) {
    auto* t = Tweener::Begin<TweenScale>(go, duration);
    t->from = go->transform().localScale();
    t->to = scale;
    if (duration <= 0.0f) {
        t->Sample(1.0f, true);
        t->SetEnabled(false);
    }
    return t;
}

void TweenScale::OnUpdate(float v, bool) { transform().SetLocalScale(Vec3::LerpUnclamped(from, to, v)); }

TweenRotation* TweenRotation::Begin(GameObject* go, float duration, Vec3 euler) {
    auto* t = Tweener::Begin<TweenRotation>(go, duration);
    t->from = go->transform().localEulerAngles();
    t->to = euler;
    if (duration <= 0.0f) {
        t->Sample(1.0f, true);
        t->SetEnabled(false);
    }
    return t;
}

void TweenRotation::OnUpdate(float v, bool) {
    // Angles are blended one by one, not along the shortest turn: from 350 to 10, halfway is 180.
    transform().SetLocalEulerAngles(Vec3::LerpUnclamped(from, to, v));
}

namespace {
float CurrentAlpha(GameObject* go) {
    if (auto* w = go->GetComponent<Widget>()) return w->alpha();
    if (auto* p = go->GetComponent<Panel>()) return p->alpha();
    return 1.0f;
}
} // namespace

TweenAlpha* TweenAlpha::Begin(GameObject* go, float duration, float alpha) {
    auto* t = Tweener::Begin<TweenAlpha>(go, duration);
    t->from = CurrentAlpha(go);
    t->to = alpha;
    if (duration <= 0.0f) {
        t->Sample(1.0f, true);
        t->SetEnabled(false);
    }
    return t;
}

void TweenAlpha::OnUpdate(float v, bool) {
    float a = Mathf::LerpUnclamped(from, to, v);
    if (auto* w = GetComponent<Widget>()) w->SetAlpha(a);
    else if (auto* p = GetComponent<Panel>()) p->SetAlpha(a);
}

TweenColor* TweenColor::Begin(GameObject* go, float duration, Color c) {
    auto* t = Tweener::Begin<TweenColor>(go, duration);
    // Without a widget, from keeps its earlier value and OnUpdate does nothing.
    if (auto* w = go->GetComponent<Widget>()) t->from = w->color();
    t->to = c;
    if (duration <= 0.0f) {
        t->Sample(1.0f, true);
        t->SetEnabled(false);
    }
    return t;
}

void TweenColor::OnUpdate(float v, bool) {
    if (auto* w = GetComponent<Widget>()) {
        Color c{Mathf::LerpUnclamped(from.r, to.r, v), Mathf::LerpUnclamped(from.g, to.g, v),
                Mathf::LerpUnclamped(from.b, to.b, v), Mathf::LerpUnclamped(from.a, to.a, v)};
        w->SetColor(c);
    }
}

} // namespace eng::ui
