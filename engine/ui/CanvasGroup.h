#pragma once
// CanvasGroup: one alpha for a whole group of the engine's own screen widgets (the account
// screens), with switches for whether the group takes touches.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng::ui {

class CanvasGroup : public Component {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float a) { alpha_ = Mathf::Clamp01(a); }
    bool interactable = true;
    bool blocksRaycasts = true;

private:
    float alpha_ = 1.0f;
};

} // namespace eng::ui
