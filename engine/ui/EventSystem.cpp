/*
 * Turns screen points, or objects named directly, into touch notifications. A press at a point
 * goes through RaycastAll, which collects the widgets there and sorts them topmost first, and then
 * into BeginTouch; Move measures against the last and the first point to tell a drag from a click,
 * and EndTouch finishes with a click or a drop. All of this shares one static TouchState, so there
 * is one touch at a time, and Move and EndTouch notify nobody unless BeginTouch came first.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/input/Touches.h"
#include "engine/render/Screen.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Widget.h"

namespace eng::ui {
namespace {

struct TouchState {
    float manualHeight = 720.0f;
    float dragThreshold = 4.0f;
    Ref<GameObject> lastTouched;
    Ref<GameObject> pressed;
    Ref<GameObject> selected;
    Ref<GameObject> current;
    Vec2 lastPosition{};
    Vec3 lastWorld{};
    // Stays at the point of the press for the whole touch, so the drag threshold measures the
    // distance from there, not the length of the path.
    Vec2 pressPosition{};
    float totalDelta = 0;
    bool touching = false;
    bool dragging = false;
};

TouchState& S() {
    static TouchState s;
    return s;
}

struct Hit {
    GameObject* object;
    int panelDepth;
    int depth;
    // Rises with each widget met in the walk, parents before children, so at equal depths a child
    // beats its parent and a later sibling an earlier one.
    size_t order;
};

// Walks the tree once, carrying the nearest panel and the world placement down.
void Collect(GameObject* o, Vec3 world, std::vector<Hit>& hits, size_t& order, Panel* panel, Vec3 parentPos,
             Vec3 parentScale) {
    // Returning here also skips the children, so an inactive object hides its whole subtree from
    // touches.
    if (!o->activeInHierarchy()) return;
    const Transform& t = o->transform();
    // The offset is scaled by the parents' scale, not the object's own: under a parent at 100 with
    // scale 2, a local x of 10 lands at 120. Rotation plays no part.
    Vec3 pos = parentPos + Vec3::Scale(t.localPosition(), parentScale);
    Vec3 scale = Vec3::Scale(parentScale, t.localScale());
    // Must come before the widget test: a panel on the same object clips and ranks that object's
    // own widget too.
    if (Panel* own = o->GetComponent<Panel>()) panel = own;
    if (Widget* w = o->GetComponent<Widget>()) {
        ++order;
        if (w->raycastTarget() && w->enabled()) {
            Rect r = w->worldRectAt(pos, scale);
            // Edges count as inside, so a point on the border of two adjoining widgets hits both
            // and the sort decides. A widget under no panel is not clipped and ranks at panel
            // depth 0.
            if (world.x >= r.x && world.x <= r.x + r.width && world.y >= r.y && world.y <= r.y + r.height &&
                (!panel || panel->IsVisible(world)))
                hits.push_back({o, panel ? panel->depth() : 0, w->depth(), order});
        }
    }
    for (int i = 0; i < o->ChildCount(); ++i) Collect(o->GetChild(i), world, hits, order, panel, pos, scale);
}

} // namespace

float EventSystem::manualHeight() { return S().manualHeight; }
void EventSystem::SetManualHeight(float h) {
    // The height must stay above zero, because WorldToScreen divides by the ratio made from it.
    if (h > 0) S().manualHeight = h;
}

// The height is fixed and the width follows the aspect: at 720, a 1920x1080 screen measures 1280
// by 720. Taking at least 1 for the screen height avoids a division by zero.
Vec2 EventSystem::VirtualScreenSize() {
    float h = static_cast<float>(std::max(1, Screen::height()));
    float adj = S().manualHeight / h;
    return {static_cast<float>(Screen::width()) * adj, S().manualHeight};
}

// Moves the origin to the screen centre, then scales: at height 720 on a 1920x1080 screen, the
// corner (1920, 1080) becomes (640, 360). WorldToScreen undoes the two steps in reverse order.
Vec3 EventSystem::ScreenToWorld(Vec2 p) {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(std::max(1, Screen::height()));
    float adj = S().manualHeight / h;
    return {(p.x - w / 2) * adj, (p.y - h / 2) * adj, 0};
}

Vec2 EventSystem::WorldToScreen(Vec3 p) {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(std::max(1, Screen::height()));
    float adj = S().manualHeight / h;
    return {p.x / adj + w / 2, p.y / adj + h / 2};
}

Vec2 EventSystem::ScreenPointOf(const GameObject& object) {
    if (const Widget* w = object.GetComponent<Widget>()) {
        Rect r = w->worldRect();
        return WorldToScreen(Vec3(r.x + r.width / 2, r.y + r.height / 2, 0));
    }
    return WorldToScreen(object.transform().position());
}

std::vector<GameObject*> EventSystem::RaycastAll(Vec2 screenPoint) {
    Vec3 world = ScreenToWorld(screenPoint);
    std::vector<Hit> hits;
    size_t order = 0;
    for (GameObject* root : World::Current().RootObjects()) Collect(root, world, hits, order, nullptr, Vec3{}, Vec3::One());
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.panelDepth != b.panelDepth) return a.panelDepth > b.panelDepth;
        if (a.depth != b.depth) return a.depth > b.depth;
        // Order differs for every hit of one walk, so no two hits tie and the result is fully
        // determined.
        return a.order > b.order;
    });
    std::vector<GameObject*> out;
    out.reserve(hits.size());
    for (const auto& h : hits) out.push_back(h.object);
    return out;
}

GameObject* EventSystem::Raycast(Vec2 screenPoint) {
    auto all = RaycastAll(screenPoint);
    return all.empty() ? nullptr : all.front();
}

void EventSystem::Notify(GameObject* object, const char* message, const std::any& arg) {
    if (!object || !object->IsAlive()) return;
    // Handlers can cause further notifications, for example by calling Select. Putting the
    // previous object back lets the outer handler still find itself in currentObject after the
    // nested one returns.
    Ref<GameObject> previous = S().current;
    S().current = object->Self();
    object->SendMessage(message, arg);
    S().current = previous;
}

void EventSystem::Select(GameObject* object) {
    GameObject* old = S().selected.Get();
    if (old == object) return;
    // The selection changes before either object hears of it, so both OnSelect handlers read the
    // new one from selectedObject.
    S().selected = object ? object->Self() : Ref<GameObject>();
    if (old) Notify(old, "OnSelect", false);
    if (object) Notify(object, "OnSelect", true);
}

// The whole state is set before the first notification, because OnPress handlers read it:
// InputField takes its caret position from lastWorldPosition. A press on nothing clears the
// selection.
void EventSystem::BeginTouch(GameObject* hit, Vec2 screenPoint) {
    auto& s = S();
    s.lastPosition = screenPoint;
    s.pressPosition = screenPoint;
    s.lastWorld = ScreenToWorld(screenPoint);
    s.totalDelta = 0;
    s.touching = true;
    s.dragging = false;
    s.pressed = hit ? hit->Self() : Ref<GameObject>();
    s.lastTouched = s.pressed;
    Input::SetMousePosition(screenPoint);
    if (!hit) {
        Select(nullptr);
        return;
    }
    Notify(hit, "OnPress", true);
    Select(hit);
}

void EventSystem::Move(Vec2 screenPoint) {
    auto& s = S();
    if (!s.touching) {
        s.lastPosition = screenPoint;
        return;
    }
    Vec2 delta = screenPoint - s.lastPosition;
    s.lastPosition = screenPoint;
    s.lastWorld = ScreenToWorld(screenPoint);
    Input::SetMousePosition(screenPoint);
    GameObject* p = s.pressed.Get();
    if (!s.dragging) {
        // Below the threshold nothing is sent, though lastPosition has already moved on. With a
        // threshold of 4 and two moves of 3 pixels in a line, the second is 6 from the press and
        // sends OnDragStart, then OnDrag with a delta of 3.
        if ((screenPoint - s.pressPosition).Length() < s.dragThreshold) return;
        s.dragging = true;
        if (p) Notify(p, "OnDragStart");
    }
    if (p) Notify(p, "OnDrag", delta);
}

void EventSystem::EndTouch(GameObject* releasedOver, Vec2 screenPoint) {
    auto& s = S();
    // A release without a press, or a second release, ends here.
    if (!s.touching) return;
    s.lastPosition = screenPoint;
    s.lastWorld = ScreenToWorld(screenPoint);
    // The touch is closed before anything is sent, so a handler that asks finds no drag running
    // and no pressed object, and can begin a new touch. The locals keep what the notifications
    // below need.
    s.touching = false;
    GameObject* p = s.pressed.Get();
    bool dragged = s.dragging;
    s.dragging = false;
    s.pressed.Reset();
    if (!p) return;
    Notify(p, "OnPress", false);
    // A touch that became a drag never clicks, even when it returns to its start, and an object
    // released over itself gets no OnDrop.
    if (dragged) {
        Notify(p, "OnDragEnd");
        if (releasedOver && releasedOver != p) Notify(releasedOver, "OnDrop", p->Self());
    } else if (releasedOver == p) {
        Notify(p, "OnClick");
    }
}

bool EventSystem::Press(Vec2 screenPoint) {
    GameObject* hit = Raycast(screenPoint);
    BeginTouch(hit, screenPoint);
    return hit != nullptr;
}
void EventSystem::Release(Vec2 screenPoint) { EndTouch(Raycast(screenPoint), screenPoint); }
void EventSystem::Click(Vec2 screenPoint) {
    Press(screenPoint);
    Release(screenPoint);
}

void EventSystem::PointerDown(int fingerId, Vec2 screenPoint) {
    // The world learns whether the press went to a widget before the widget reacts to it.
    const bool onWidget = Press(screenPoint);
    Touches::Down(fingerId, screenPoint, onWidget);
}

void EventSystem::PointerUp(int fingerId, Vec2 screenPoint) {
    Touches::MoveTo(fingerId, screenPoint);
    // The finger is lifted before the widget is released, so OnClick handlers run after Touches
    // has been told.
    Touches::Up(fingerId);
    Release(screenPoint);
}

void EventSystem::Drag(Vec2 from, Vec2 to, int steps) {
    steps = std::max(1, steps);
    Press(from);
    // Counting from 1 to steps makes the last move land on the end point: four steps go to 25, 50,
    // 75 and 100 percent.
    for (int i = 1; i <= steps; ++i) Move(Vec2::Lerp(from, to, static_cast<float>(i) / steps));
    Release(to);
}

void EventSystem::PressObject(GameObject* object) {
    if (!object) return;
    BeginTouch(object, ScreenPointOf(*object));
}

void EventSystem::ReleaseObject(GameObject* object) {
    if (!object) return;
    EndTouch(object, ScreenPointOf(*object));
}

void EventSystem::ClickObject(GameObject* object) {
    if (!object) return;
    Vec2 p = ScreenPointOf(*object);
    BeginTouch(object, p);
    EndTouch(object, p);
}

void EventSystem::DragObject(GameObject* object, Vec2 delta, int steps) {
    if (!object) return;
    Vec2 from = ScreenPointOf(*object);
    steps = std::max(1, steps);
    BeginTouch(object, from);
    for (int i = 1; i <= steps; ++i) Move(from + delta * (static_cast<float>(i) / steps));
    Vec2 to = from + delta;
    // Tested after the moves, since OnDrag handlers may have shifted objects. If the dragged
    // object is itself topmost there, it gets no OnDrop.
    GameObject* over = Raycast(to);
    EndTouch(over, to);
}

void EventSystem::Key(KeyCode key) {
    // A selected object that was hidden since takes no keys.
    if (GameObject* s = S().selected.Get(); s && s->activeInHierarchy()) Notify(s, "OnKey", key);
}

GameObject* EventSystem::lastTouchedObject() { return S().lastTouched.Get(); }
GameObject* EventSystem::currentObject() { return S().current.Get(); }
GameObject* EventSystem::selectedObject() { return S().selected.Get(); }
GameObject* EventSystem::pressedObject() { return S().pressed.Get(); }
Vec2 EventSystem::lastTouchPosition() { return S().lastPosition; }
Vec3 EventSystem::lastWorldPosition() { return S().lastWorld; }
bool EventSystem::isDragging() { return S().dragging; }
float EventSystem::dragThreshold() { return S().dragThreshold; }
void EventSystem::SetDragThreshold(float px) { S().dragThreshold = std::max(0.0f, px); }

// Keeps the manual height, but the drag threshold returns to its default of 4. The objects
// involved are not notified.
void EventSystem::Reset() {
    float mh = S().manualHeight;
    S() = TouchState{};
    S().manualHeight = mh;
}

} // namespace eng::ui
