/*
 * Works out where a widget lies and whether it shows. PivotOffset shapes localRect, and worldRect
 * joins that rectangle with the placement UiWorldPlacement gathers from the parents. Nothing is
 * cached, so a changed parent, size or alpha counts from the next call.
 */
#include "engine/ui/Widget.h"

#include <utility>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Panel.h"

namespace eng::ui {

Vec2 PivotOffset(Pivot p) {
    switch (p) {
    case Pivot::TopLeft: return {0.0f, 1.0f};
    case Pivot::Top: return {0.5f, 1.0f};
    case Pivot::TopRight: return {1.0f, 1.0f};
    case Pivot::Left: return {0.0f, 0.5f};
    case Pivot::Center: return {0.5f, 0.5f};
    case Pivot::Right: return {1.0f, 0.5f};
    case Pivot::BottomLeft: return {0.0f, 0.0f};
    case Pivot::Bottom: return {0.5f, 0.0f};
    case Pivot::BottomRight: return {1.0f, 0.0f};
    }
    return {0.5f, 0.5f};
}

float Widget::finalAlpha() const {
    float a = color_.a;
    if (Panel* p = panel()) a *= p->finalAlpha();
    return a;
}

bool Widget::isVisible() const { return isActiveAndEnabled() && finalAlpha() > 0.001f; }

Panel* Widget::panel() const {
    return gameObject() ? gameObject()->GetComponentInParent<Panel>() : nullptr;
}

Rect Widget::localRect() const {
    Vec2 po = PivotOffset(pivot_);
    float w = static_cast<float>(width_), h = static_cast<float>(height_);
    // A 100 by 40 widget pivoted TopLeft gets x 0, y -40: it hangs below its position.
    return {-po.x * w, -po.y * h, w, h};
}

void UiWorldPlacement(const Transform& t, Vec3& position, Vec3& scale) {
    Transform* parent = t.parent();
    if (!parent) {
        position = t.localPosition();
        scale = t.localScale();
        return;
    }
    Vec3 pp, ps;
    UiWorldPlacement(*parent, pp, ps);
    // The offset is stretched by the parent's scale, not the object's own: under a parent at x 10
    // with scale 2, local x 5 lands at 20.
    position = pp + Vec3::Scale(t.localPosition(), ps);
    scale = Vec3::Scale(ps, t.localScale());
}

Rect Widget::worldRect() const {
    Vec3 p, s;
    UiWorldPlacement(transform(), p, s);
    return worldRectAt(p, s);
}

Rect Widget::worldRectAt(Vec3 p, Vec3 s) const {
    Rect l = localRect();
    float x0 = p.x + l.x * s.x, x1 = p.x + (l.x + l.width) * s.x;
    float y0 = p.y + l.y * s.y, y1 = p.y + (l.y + l.height) * s.y;
    // A negative scale reverses the edges; swapping them keeps width and height from going
    // negative.
    if (x1 < x0) std::swap(x0, x1);
    if (y1 < y0) std::swap(y0, y1);
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace eng::ui
