#pragma once
// Widget tweens: a component that animates one property of its object from `from` to `to` over
// `duration` seconds, once, looping or ping-ponging. An enabled tween plays; PlayForward and
// PlayReverse run it toward `to` or back toward `from` from where it is; onFinished runs when a
// Once tween reaches its end (the tween then disables itself).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Callbacks.h"

namespace eng::ui {

enum class TweenStyle { Once, Loop, PingPong };

class Tweener : public Component {
public:
    float duration = 1.0f;
    float delay = 0.0f;
    TweenStyle style = TweenStyle::Once;
    EaseType ease = EaseType::Linear;
    bool ignoreTimeScale = true;
    int tweenGroup = 0;
    CallbackList onFinished;

    // Progress in [0, 1] before the ease curve.
    float tweenFactor() const { return factor_; }
    // +1 playing toward `to`, -1 toward `from`.
    int direction() const { return amountPerDelta_ < 0 ? -1 : 1; }

    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    void Play(bool forward);
    // Back to the start of the current direction (sampled at once), delay counted anew.
    void ResetToBeginning();
    // Applies the property at a factor (eased).
    void Sample(float factor, bool isFinished);
    // Advances the tween by a time step (normally done by Update).
    void Step(float dt);

    // The tween whose onFinished handlers are running.
    static Tweener* current();

    template <class T>
    static T* Begin(GameObject* go, float duration) {
        T* t = go->GetComponent<T>();
        if (!t) t = go->AddComponent<T>();
        t->duration = duration;
        t->style = TweenStyle::Once;
        t->amountPerDelta_ = 1.0f;
        t->factor_ = 0.0f;
        t->waited_ = 0.0f;
        t->SetEnabled(true);
        return t;
    }

protected:
    void Update() override;
    // Applies the property for an eased value (0: from, 1: to).
    virtual void OnUpdate(float value, bool isFinished) = 0;

private:
    float amountPerDelta_ = 1.0f;
    float factor_ = 0.0f;
    float waited_ = 0.0f;
};

class TweenPosition : public Tweener {
public:
    Vec3 from{}, to{};
    bool worldSpace = false;
    static TweenPosition* Begin(GameObject* go, float duration, Vec3 pos);
    void SetStartToCurrentValue();
    void SetEndToCurrentValue();

protected:
    void OnUpdate(float v, bool) override;
};

class TweenScale : public Tweener {
public:
    Vec3 from = Vec3::One(), to = Vec3::One();
    static TweenScale* Begin(GameObject* go, float duration, Vec3 scale);

protected:
    void OnUpdate(float v, bool) override;
};

class TweenRotation : public Tweener {
public:
    Vec3 from{}, to{}; // Euler angles in degrees
    static TweenRotation* Begin(GameObject* go, float duration, Vec3 euler);

protected:
    void OnUpdate(float v, bool) override;
};

// Alpha of the object's widget, or of its panel when it has no widget.
class TweenAlpha : public Tweener {
public:
    float from = 1.0f, to = 1.0f;
    static TweenAlpha* Begin(GameObject* go, float duration, float alpha);

protected:
    void OnUpdate(float v, bool) override;
};

class TweenColor : public Tweener {
public:
    Color from = Color::White(), to = Color::White();
    static TweenColor* Begin(GameObject* go, float duration, Color c);

protected:
    void OnUpdate(float v, bool) override;
};

} // namespace eng::ui
