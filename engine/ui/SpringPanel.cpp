/*
 * Moves a panel's object towards a target by a share of the remaining distance each frame, then
 * disables itself and runs onFinished. Begin reuses the object's component, so a new call
 * redirects a running spring.
 */
#include "engine/ui/SpringPanel.h"

#include <cmath>

#include "engine/time/Time.h"
#include "engine/ui/Panel.h"
#include "engine/ui/PanelClip.h"
#include "engine/ui/ScrollView.h"

namespace eng::ui {

SpringPanel* SpringPanel::Begin(GameObject* panelObject, Vec3 localPosition, float strength) {
    if (!panelObject) return nullptr;
    SpringPanel* sp = panelObject->GetComponent<SpringPanel>();
    if (!sp) sp = panelObject->AddComponent<SpringPanel>();
    sp->target = localPosition;
    sp->strength = strength;
    // Drops the callbacks of the previous run, so callers add theirs after Begin.
    sp->onFinished.Clear();
    sp->SetEnabled(true);
    return sp;
}

void SpringPanel::Update() {
    Vec3 from = transform().localPosition();
    // Strength 13 covers about 19% of the remaining way in a sixtieth of a second.
    float t = 1.0f - std::exp(-strength * Time::unscaledDeltaTime());
    Vec3 next = Vec3::LerpUnclamped(from, target, Mathf::Clamp01(t));
    bool done = (next - target).SqrLength() < 0.0001f || strength <= 0.0f;
    if (done) next = target;
    // Going through the scroll view keeps its bars and moving state current.
    if (ScrollView* sv = GetComponent<ScrollView>()) sv->MoveAbsoluteLocal(next);
    else if (Panel* p = GetComponent<Panel>()) MovePanelTo(*p, next);
    else transform().SetLocalPosition(next);
    if (done) {
        SetEnabled(false);
        onFinished.Execute();
    }
}

} // namespace eng::ui
