#pragma once
// InputControlEasy: a minimal walker for scene objects that only follow the held pointer. While
// the primary pointer is held, the point under it (a ray from playerCamera against every layer)
// becomes the agent's destination once it is more than 1.0 away; the walk animation's float
// "speed" blends to 1 when walking starts and back to 0 when the agent has nearly arrived.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

namespace eng {
class Animator;
class Camera;
class NavAgent;
} // namespace eng

namespace Devozaz {

class InputControlEasy : public eng::Component {
public:
    static constexpr float MinMove = 1.0f;
    static constexpr float StopDistance = 0.2f;
    static constexpr float BlendTime = 0.2f;

    eng::Ref<eng::NavAgent> agent;
    eng::Ref<eng::Camera> playerCamera;
    // The animator of the first child, found when a blend starts.
    eng::Ref<eng::Animator> ani;
    bool move = false;

    // Whether the primary pointer (the first finger, or else the left mouse button) is held, and
    // where.
    static bool PrimaryPointer(eng::Vec2& at);

protected:
    void Awake() override;
    void Update() override;

private:
    void StartBlend(float target);
    eng::Routine Blend(float target);

    eng::RoutineHandle blend_;
};

} // namespace Devozaz
