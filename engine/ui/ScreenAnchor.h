#pragma once
// ScreenAnchor: keeps its object at a place of the screen's edge, whatever the screen's shape: a
// side (-1 left or bottom, 0 the middle, 1 right or top, on each axis) and an offset from there in
// virtual pixels. The object's parent stands at the screen's centre at full scale (a window's
// root), so the anchor sets the object's local position; it follows a change of the screen's size
// in the next frame.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng::ui {

class ScreenAnchor : public Component {
public:
    Vec2 side{};
    Vec2 offset{};

    // Places the object now.
    void Apply();

protected:
    void Awake() override { Apply(); }
    void OnEnable() override { Apply(); }
    void Update() override { Apply(); }
};

} // namespace eng::ui
