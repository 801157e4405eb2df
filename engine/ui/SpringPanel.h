#pragma once
// SpringPanel: eases a clipping panel's object towards a local position, faster the farther it
// is (each frame it covers 1 - e^(-strength × dt) of the way), and moves it like a scroll: the clip
// offset follows so the visible region stays still. Disables itself on arrival and runs onFinished.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Callbacks.h"

namespace eng::ui {

class SpringPanel : public Component {
public:
    Vec3 target{};
    float strength = 10.0f;
    CallbackList onFinished;

    // Starts (or retargets) the spring on the panel's object.
    static SpringPanel* Begin(GameObject* panelObject, Vec3 localPosition, float strength);

protected:
    void Update() override;
};

} // namespace eng::ui
