/*
 * Walks an agent towards the held pointer and blends its animation to match. Update casts the
 * pointer into the scene, sets the destination and later notices the arrival; both moments go
 * through StartBlend, which stops the running Blend before starting another. The flag move marks a
 * walk under way, so the fade to 0 starts once per walk.
 */
#include "src/app/InputControlEasy.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/Touches.h"
#include "engine/physics/Navigation.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Projection.h"
#include "engine/time/Time.h"

namespace Devozaz {

void InputControlEasy::Awake() {
    if (!agent) agent = eng::Ref<eng::NavAgent>(GetComponent<eng::NavAgent>());
}

// A finger takes precedence over the mouse; at is written only when the result is true.
bool InputControlEasy::PrimaryPointer(eng::Vec2& at) {
    for (const eng::Touch& t : eng::Touches::All()) {
        if (t.phase == eng::TouchPhase::Ended || t.phase == eng::TouchPhase::Canceled) continue;
        at = t.position;
        return true;
    }
    if (!eng::Input::GetMouseButton(0)) return false;
    at = eng::Input::mousePosition();
    return true;
}

void InputControlEasy::Update() {
    if (!agent) return;
    eng::NavAgent& a = *agent;
    eng::Vec2 pointer;
    if (playerCamera && PrimaryPointer(pointer)) {
        eng::RaycastHit hit;
        if (eng::Physics::Raycast(eng::ScreenPointToRay(*playerCamera, pointer), hit) &&
            eng::Vec3::Distance(hit.point, transform().position()) > MinMove) {
            a.SetDestination(hit.point);
            if (a.pathStatus() != eng::NavPathStatus::PathComplete) {
                a.isStopped = true;
                return;
            }
            move = true;
            StartBlend(1.0f);
        }
    }
    // The path is tested first, since a remaining distance has meaning only with one.
    if (move && a.hasPath() && a.remainingDistance() <= StopDistance) {
        move = false;
        StartBlend(0.0f);
    }
}

void InputControlEasy::StartBlend(float target) {
    if (blend_) StopRoutine(blend_);
    blend_ = StartRoutine(Blend(target), "Blend");
}

eng::Routine InputControlEasy::Blend(float target) {
    eng::GameObject* self = gameObject();
    if (self->transform().childCount() > 0)
        ani = eng::Ref<eng::Animator>(self->transform().GetChild(0)->gameObject()->GetComponent<eng::Animator>());
    if (!ani) co_return;
    // Starting from the current value lets a blend that replaces another carry on without a jump.
    const float from = ani->GetFloat("speed");
    float t = 0;
    while (true) {
        // Tested after the previous step was written, so the step that takes t to 1 is still
        // applied: frames of 0.05 give t of about 0.25, 0.5, 0.75 and 1.
        if (t >= 1.0f) co_return;
        t += eng::Time::deltaTime() / BlendTime;
        if (!ani) co_return;
        ani->SetFloat("speed", eng::Mathf::Lerp(from, target, t));
        co_await eng::NextFrame();
    }
}

} // namespace Devozaz
