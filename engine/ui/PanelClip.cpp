#include "engine/ui/PanelClip.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Widget.h"

namespace eng::ui {
namespace {

struct Entry {
    int id;
    Ref<Panel> panel;
    Ref<Component> owner;
    ClipMove::Listener fn;
};

std::vector<Entry>& Listeners() {
    static std::vector<Entry> l;
    return l;
}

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

// Offsets and scales accumulate down from the object whose space we measure in.
void Collect(const GameObject& o, Vec3 pos, Vec3 scale, Rect& r, bool& any) {
    for (int i = 0; i < o.ChildCount(); ++i) {
        const GameObject* c = o.GetChild(i);
        if (!c->activeSelf()) continue;
        Vec3 p = pos + Vec3::Scale(c->transform().localPosition(), scale);
        Vec3 s = Vec3::Scale(scale, c->transform().localScale());
        for (Widget* w : c->GetComponents<Widget>()) {
            Rect l = w->localRect();
            float x0 = p.x + l.x * s.x, x1 = p.x + l.xMax() * s.x;
            float y0 = p.y + l.y * s.y, y1 = p.y + l.yMax() * s.y;
            Grow(r, any, std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1));
        }
        Collect(*c, p, s, r, any);
    }
}

float Axis(float content, float view, float cMin, float cMax, float vMin, float vMax, bool startIsMin) {
    if (content > view) {
        if (cMin > vMin) return vMin - cMin;
        if (cMax < vMax) return vMax - cMax;
        return 0.0f;
    }
    return startIsMin ? vMin - cMin : vMax - cMax;
}

} // namespace

Rect PanelViewRect(const Panel& panel) {
    if (panel.clipping() != Clipping::None) {
        Rect b = panel.baseClipRegion();
        Vec2 o = panel.clipOffset();
        return {b.x + o.x - b.width / 2, b.y + o.y - b.height / 2, b.width, b.height};
    }
    Rect w = panel.worldClipRect();
    Vec3 lo = panel.transform().InverseTransformPoint({w.x, w.y, 0});
    Vec3 hi = panel.transform().InverseTransformPoint({w.xMax(), w.yMax(), 0});
    return {std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::fabs(hi.x - lo.x), std::fabs(hi.y - lo.y)};
}

std::array<Vec3, 4> PanelWorldCorners(const Panel& panel) {
    Rect v = PanelViewRect(panel);
    const Transform& t = panel.transform();
    return {t.TransformPoint({v.x, v.y, 0}), t.TransformPoint({v.x, v.yMax(), 0}),
            t.TransformPoint({v.xMax(), v.yMax(), 0}), t.TransformPoint({v.xMax(), v.y, 0})};
}

std::array<Vec3, 4> PanelCornersIn(const Panel& panel, const Transform& space) {
    auto c = PanelWorldCorners(panel);
    for (auto& p : c) p = space.InverseTransformPoint(p);
    return c;
}

bool ChildWidgetBounds(const GameObject& object, Rect& out) {
    bool any = false;
    Collect(object, Vec3{}, Vec3::One(), out, any);
    return any;
}

Vec2 ConstrainOffset(const Rect& view, const Rect& content) {
    return {Axis(content.width, view.width, content.x, content.xMax(), view.x, view.xMax(), true),
            Axis(content.height, view.height, content.y, content.yMax(), view.y, view.yMax(), false)};
}

Panel* FindClippingPanel(GameObject* object) {
    for (GameObject* o = object; o; o = o->parent())
        if (Panel* p = o->GetComponent<Panel>(); p && p->clipping() != Clipping::None) return p;
    return nullptr;
}

void MovePanelTo(Panel& panel, Vec3 localPosition) {
    Transform& t = panel.transform();
    Vec3 delta = localPosition - t.localPosition();
    Vec3 s = t.localScale();
    Vec2 o = panel.clipOffset();
    o.x -= s.x != 0 ? delta.x / s.x : 0.0f;
    o.y -= s.y != 0 ? delta.y / s.y : 0.0f;
    t.SetLocalPosition(localPosition);
    panel.SetClipOffset(o);
    ClipMove::Notify(&panel);
}

int ClipMove::Add(Panel* panel, Component* owner, Listener listener) {
    static int next = 0;
    std::erase_if(Listeners(), [](const Entry& e) { return !e.panel || !e.owner; });
    Entry e{++next, panel ? Ref<Panel>(panel) : Ref<Panel>(), owner ? Ref<Component>(owner) : Ref<Component>(),
            std::move(listener)};
    Listeners().push_back(std::move(e));
    return next;
}

void ClipMove::Remove(int id) {
    std::erase_if(Listeners(), [id](const Entry& e) { return e.id == id; });
}

void ClipMove::Notify(Panel* panel) {
    std::erase_if(Listeners(), [](const Entry& e) { return !e.panel || !e.owner; });
    if (!panel) return;
    std::vector<Entry> copy = Listeners();
    Ref<Panel> target(panel);
    for (const auto& e : copy) {
        if (e.panel != target || !e.owner || !target) continue;
        e.fn(panel);
    }
}

} // namespace eng::ui
