#pragma once
// The widget toolkit's event system: a depth-ordered hit test over the widgets that take touches
// and the touch notifications it sends to the object it hits.
//
// Coordinates: screen points are pixels from the lower-left corner of the screen. The UI works
// in virtual pixels with the origin at the screen centre and a fixed height (manualHeight, 720 by
// default), so a widget at (0, 0) sits in the middle of any screen.
//
// Notifications are GameObject::SendMessage calls on the touched object, so any component there
// can react by name:
//   "OnPress"     bool     pressed (true) or released (false)
//   "OnClick"     -        released on the object it was pressed on, without dragging
//   "OnDragStart" -        the touch moved beyond the drag threshold
//   "OnDrag"      Vec2     movement in screen pixels since the last notification
//   "OnDragEnd"   -        released after dragging
//   "OnDrop"      Ref<GameObject>  sent to the object under the release, naming the dragged one
//   "OnSelect"    bool     gained (true) or lost (false) the selection (the last pressed object)
//   "OnKey"       KeyCode  a key went down while the object is selected
//
// Topmost: the highest panel depth wins, then the highest widget depth, then the widget that
// comes later in the tree (drawn last). Panels' clip regions hide what lies outside them.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"

namespace eng::ui {

class Widget;

class EventSystem {
public:
    static float manualHeight();
    static void SetManualHeight(float h);
    // The screen in virtual pixels.
    static Vec2 VirtualScreenSize();
    static Vec3 ScreenToWorld(Vec2 screenPoint);
    static Vec2 WorldToScreen(Vec3 worldPoint);
    // Centre of an object's widget (or its position) as a screen point.
    static Vec2 ScreenPointOf(const GameObject& object);

    // The topmost widget object that takes touches at the point; nullptr when none.
    static GameObject* Raycast(Vec2 screenPoint);
    // Every such object at the point, topmost first.
    static std::vector<GameObject*> RaycastAll(Vec2 screenPoint);

    // Touches at screen points, through the hit test. Press answers whether it landed on a widget.
    static bool Press(Vec2 screenPoint);
    static void Move(Vec2 screenPoint);
    static void Release(Vec2 screenPoint);
    static void Click(Vec2 screenPoint);
    // A pointer (a mouse button, a first finger) going down and up at screen points: the touch
    // through the hit test and the finger the world's gestures read, marked as on a widget when the
    // press landed on one.
    static void PointerDown(int fingerId, Vec2 screenPoint);
    static void PointerUp(int fingerId, Vec2 screenPoint);
    static void Drag(Vec2 from, Vec2 to, int steps = 4);

    // Touches delivered straight to an object (at its centre), whatever covers it.
    static void PressObject(GameObject* object);
    static void ReleaseObject(GameObject* object);
    static void ClickObject(GameObject* object);
    static void DragObject(GameObject* object, Vec2 delta, int steps = 4);

    // A key for the selected object ("OnKey").
    static void Key(KeyCode key);
    // Moves the selection to object (nullptr: none), as a press would ("OnSelect" to both).
    static void Select(GameObject* object);

    // The object the last touch hit (set on press, kept after release); what shared click
    // handlers read to tell which of their buttons was touched.
    static GameObject* lastTouchedObject();
    // The object that is being notified right now; nullptr outside a notification.
    static GameObject* currentObject();
    static GameObject* selectedObject();
    static GameObject* pressedObject();
    static Vec2 lastTouchPosition();
    // World point of the last touch (where it hit the widget plane).
    static Vec3 lastWorldPosition();
    static bool isDragging();

    // Movement in screen pixels after which a touch counts as a drag.
    static float dragThreshold();
    static void SetDragThreshold(float px);

    // Forgets every touch (tests; a new world).
    static void Reset();

private:
    static void Notify(GameObject* object, const char* message, const std::any& arg = {});
    static void BeginTouch(GameObject* hit, Vec2 screenPoint);
    static void EndTouch(GameObject* releasedOver, Vec2 screenPoint);
};

} // namespace eng::ui
