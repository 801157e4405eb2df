/*
 * Works out a panel's effective alpha, view size and clipping from its own settings and the panels
 * above it. Alpha and point visibility walk up through parentPanel, while the view size and clip
 * rectangle use this panel alone, falling back to the virtual screen when it does not clip.
 */
#include "engine/ui/Panel.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace eng::ui {

Panel* Panel::parentPanel() const {
    // The search starts at the parent object, so the upward walks do not begin again at this
    // panel.
    GameObject* p = gameObject() ? gameObject()->parent() : nullptr;
    return p ? p->GetComponentInParent<Panel>() : nullptr;
}

float Panel::finalAlpha() const {
    float a = alpha_;
    // Alphas multiply: 0.5 inside 0.5 shows at 0.25.
    for (Panel* p = parentPanel(); p; p = p->parentPanel()) a *= p->alpha_;
    return a;
}

Vec2 Panel::GetViewSize() const {
    if (clipping_ != Clipping::None) return {baseClipRegion_.width, baseClipRegion_.height};
    return EventSystem::VirtualScreenSize();
}

Rect Panel::worldClipRect() const {
    if (clipping_ == Clipping::None) {
        Vec2 s = EventSystem::VirtualScreenSize();
        return {-s.x / 2, -s.y / 2, s.x, s.y};
    }
    const Transform& t = transform();
    // The region's x and y are its centre: centre 10, offset 5 and width 100 span -35 to 65
    // locally.
    Vec3 c(baseClipRegion_.x + clipOffset_.x, baseClipRegion_.y + clipOffset_.y, 0);
    Vec3 lo = t.TransformPoint(c - Vec3(baseClipRegion_.width / 2, baseClipRegion_.height / 2, 0));
    Vec3 hi = t.TransformPoint(c + Vec3(baseClipRegion_.width / 2, baseClipRegion_.height / 2, 0));
    // A negative scale swaps the corners, so they are put in order to keep width and height from
    // going negative.
    float x0 = std::min(lo.x, hi.x), x1 = std::max(lo.x, hi.x);
    float y0 = std::min(lo.y, hi.y), y1 = std::max(lo.y, hi.y);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Panel::IsVisible(Vec3 worldPoint) const {
    for (const Panel* p = this; p; p = p->parentPanel()) {
        // A panel without SoftClip hides nothing itself, but its ancestors are still tested, each
        // in its own local space. Points on an edge count as visible.
        if (p->clipping_ != Clipping::SoftClip) continue;
        Vec3 local = p->transform().InverseTransformPoint(worldPoint);
        float cx = p->baseClipRegion_.x + p->clipOffset_.x;
        float cy = p->baseClipRegion_.y + p->clipOffset_.y;
        if (local.x < cx - p->baseClipRegion_.width / 2 || local.x > cx + p->baseClipRegion_.width / 2 ||
            local.y < cy - p->baseClipRegion_.height / 2 || local.y > cy + p->baseClipRegion_.height / 2)
            return false;
    }
    return true;
}

} // namespace eng::ui
