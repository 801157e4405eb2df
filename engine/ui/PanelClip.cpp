/*
 * Works out the view rectangle in panel space, takes it to world corners and from there into
 * another object's space. MovePanelTo changes a panel's position and clip offset together, then
 * tells the listeners, which sit in one static list shared by all panels. Add and Notify first
 * sweep out entries whose panel or owner is gone.
 */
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

// Shift for one axis. In a view from 0 to 300, content from 50 to 550 leaves a gap at the low end
// and gets -50; content from -20 to 480 covers the view and gets 0.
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
    // A negative scale swaps the corners, hence the minimum and the absolute size.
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

Vec2 ConstrainOffset(const Rect& view, const Rect& content) {
    // Y points up, so the start is the low edge on x but the high edge on y.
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
    // The offset is in the panel's own units: a move of 10 at scale 2 takes 5 off it. A zero scale
    // leaves that axis of the offset unchanged.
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
    // A listener may add or remove entries while it runs, which would break a loop over the shared
    // list. One added now is first called at the next move.
    std::vector<Entry> copy = Listeners();
    Ref<Panel> target(panel);
    for (const auto& e : copy) {
        if (e.panel != target || !e.owner || !target) continue;
        e.fn(panel);
    }
}

} // namespace eng::ui
