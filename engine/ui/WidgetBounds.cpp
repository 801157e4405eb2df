// The one walk over the widgets an object's subtree shows: the bounds a table cell takes
// (RelativeWidgetBounds) and the content a clipped panel scrolls over (ChildWidgetBounds).
#include <algorithm>

#include "engine/ui/Grid.h"
#include "engine/ui/PanelClip.h"
#include "engine/ui/Widget.h"

namespace eng::ui {
namespace {

void Grow(Rect& r, bool& any, float x0, float y0, float x1, float y1) {
    if (!any) {
        r = {x0, y0, x1 - x0, y1 - y0};
        any = true;
        return;
    }
    float nx0 = std::min(r.x, x0), ny0 = std::min(r.y, y0);
    float nx1 = std::max(r.xMax(), x1), ny1 = std::max(r.yMax(), y1);
    r = {nx0, ny0, nx1 - nx0, ny1 - ny0};
}

// Grows r over the widgets of o and of its active descendants, o placed at offset and scaled by
// scale; offsets and scales accumulate down the tree.
void Collect(const GameObject& o, Vec3 offset, Vec3 scale, Rect& r, bool& any) {
    Vec3 pos = offset + Vec3::Scale(o.transform().localPosition(), scale);
    Vec3 s = Vec3::Scale(scale, o.transform().localScale());
    for (Widget* w : o.GetComponents<Widget>()) {
        Rect l = w->localRect();
        float x0 = pos.x + l.x * s.x, x1 = pos.x + l.xMax() * s.x;
        float y0 = pos.y + l.y * s.y, y1 = pos.y + l.yMax() * s.y;
        Grow(r, any, std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1));
    }
    for (int i = 0; i < o.ChildCount(); ++i) {
        const GameObject* c = o.GetChild(i);
        if (c->activeSelf()) Collect(*c, pos, s, r, any);
    }
}

} // namespace

Rect RelativeWidgetBounds(GameObject* object) {
    Rect r;
    bool any = false;
    if (object) Collect(*object, Vec3{}, Vec3::One(), r, any);
    return r;
}

bool ChildWidgetBounds(const GameObject& object, Rect& out) {
    bool any = false;
    for (int i = 0; i < object.ChildCount(); ++i) {
        const GameObject* c = object.GetChild(i);
        if (c->activeSelf()) Collect(*c, Vec3{}, Vec3::One(), out, any);
    }
    return any;
}

} // namespace eng::ui
