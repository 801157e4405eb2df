#pragma once
// The tweening library: animations of an object's position, scale or rotation, of a value handed
// to a callback, punches (a kick that swings back to rest) and shakes (random jitter that dies
// out). Each animation runs on a runner component added to the animated object, so it stops with
// the object; Stop(object) ends every animation on it.
//
//   eng::Tween::MoveTo(icon, {0, 0, 0}, 0.5f).Local().Ease(eng::EaseType::OutExpo).Delay(0.2f)
//       .OnComplete([] { ... });
//
// Settings given after the call take effect before the first frame of the animation.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"

namespace eng {

enum class LoopType { None, Loop, PingPong };

class TweenRunner;

// A started animation; every setter is ignored once it has ended.
class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(Ref<TweenRunner> runner, uint64_t id) : runner_(runner), id_(id) {}

    TweenHandle& Delay(float seconds);
    TweenHandle& Ease(EaseType ease);
    // Loops: count -1 for ever (Loop or PingPong); a PingPong cycle is there and back.
    TweenHandle& Loops(LoopType type, int count = -1);
    // Position and rotation tweens work in local space (default: world space).
    TweenHandle& Local(bool on = true);
    TweenHandle& IgnoreTimeScale(bool on = true);
    TweenHandle& Name(std::string name);
    TweenHandle& OnComplete(std::function<void()> fn);
    TweenHandle& OnUpdate(std::function<void(float progress)> fn);

    bool IsPlaying() const;
    void Stop();

private:
    struct TweenData* Data() const;
    Ref<TweenRunner> runner_;
    uint64_t id_ = 0;
};

class Tween {
public:
    static TweenHandle MoveTo(GameObject* go, Vec3 to, float time);
    static TweenHandle MoveFrom(GameObject* go, Vec3 from, float time);
    static TweenHandle MoveBy(GameObject* go, Vec3 amount, float time);
    static TweenHandle ScaleTo(GameObject* go, Vec3 to, float time);
    static TweenHandle ScaleFrom(GameObject* go, Vec3 from, float time);
    static TweenHandle ScaleBy(GameObject* go, Vec3 factor, float time);
    // Euler angles in degrees.
    static TweenHandle RotateTo(GameObject* go, Vec3 to, float time);
    static TweenHandle RotateBy(GameObject* go, Vec3 amount, float time);
    // A value animated from `from` to `to` and handed to onValue each frame; `owner` carries it.
    static TweenHandle ValueTo(GameObject* owner, float from, float to, float time,
                               std::function<void(float)> onValue);
    static TweenHandle ValueTo(GameObject* owner, Vec3 from, Vec3 to, float time,
                               std::function<void(Vec3)> onValue);
    static TweenHandle ValueTo(GameObject* owner, Color from, Color to, float time,
                               std::function<void(Color)> onValue);
    static TweenHandle PunchPosition(GameObject* go, Vec3 amount, float time);
    static TweenHandle PunchScale(GameObject* go, Vec3 amount, float time);
    static TweenHandle PunchRotation(GameObject* go, Vec3 amount, float time);
    static TweenHandle ShakePosition(GameObject* go, Vec3 amount, float time);
    static TweenHandle ShakeScale(GameObject* go, Vec3 amount, float time);
    static TweenHandle ShakeRotation(GameObject* go, Vec3 amount, float time);
    // Just waits, then runs onComplete (a delayed call tied to the object).
    static TweenHandle Wait(GameObject* owner, float time);

    // Ends every animation on the object (and, with children, under it) without completing it.
    static void Stop(GameObject* go, bool includeChildren = false);
    static void Stop(GameObject* go, std::string_view name);
    // Animations running on the object.
    static int Count(GameObject* go);
};

} // namespace eng
