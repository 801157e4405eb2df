#pragma once
// Icon animations and the card flip, on screen objects:
//   IconAnim         an icon that pulses in opacity, throbs in scale or rocks in rotation, each
//                    effect stopped cleanly (the pulse at the end of its running half cycle)
//   TweenFlipCARDS   turns a two-sided card over: the front turns edge-on, the back turns in
//                    from edge-on, then the end callback runs
// Both animate through the widget tweens (eng::ui::TweenAlpha, TweenScale, TweenRotation).
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Tweener.h"

namespace Devozaz {

class IconAnim : public eng::Component {
public:
    bool isStop = false;
    float useTime = 1.0f;
    eng::Ref<eng::ui::TweenAlpha> ta;

    void PlayAlpha(float time);
    void StopAlpha() { isStop = true; }
    // Full opacity (the name is historical).
    void SetAlphaZero();
    void PlayScale(float time, float scale);
    void StopScale();
    void PlayRotate(float time, float r);
    void StopRotate();

    // The two half cycles of the pulse: down to half opacity, and back up.
    void End1();
    void End0();

private:
    void SetSpriteAlpha(float a);
    void NewHalf(float from, float to, void (IconAnim::*next)());
};

class TweenFlipCARDS : public eng::Component {
public:
    eng::Ref<eng::GameObject> positive;
    eng::Ref<eng::GameObject> reverse;
    float durationTime = 0.5f;
    std::function<void()> endCallBack;
    eng::RoutineHandle flipRoutine;

    void reset();
    void play();
    void del();

protected:
    void Start() override { reset(); }

private:
    eng::Routine Flip();
};

} // namespace Devozaz
