#pragma once
// Geometry of clipping panels for the scrolling widgets: the visible area in the panel's own
// space and as world corners, the bounds of the widgets below an object, the shift that brings
// content back into view, and the move of a panel that keeps its clip region still on the screen
// (the panel's object moves, its clip offset moves back) with the listeners of such moves.
#include <array>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Panel.h"

namespace eng::ui {

// The visible area in the panel's local space (lower-left corner and size): the clip region with
// its offset, or the screen when the panel does not clip.
Rect PanelViewRect(const Panel& panel);
// Its corners in world space: bottom left, top left, top right, bottom right.
std::array<Vec3, 4> PanelWorldCorners(const Panel& panel);
// The same corners in the local space of another object.
std::array<Vec3, 4> PanelCornersIn(const Panel& panel, const Transform& space);

// The area the widgets of the object's active descendants cover, in the object's local space
// (its own widgets do not count); false when there are none.
bool ChildWidgetBounds(const GameObject& object, Rect& out);

// How far content must shift to sit properly in view, per axis: content larger than the view
// must cover it; smaller content lines up with the view's start (its left and top edges).
Vec2 ConstrainOffset(const Rect& view, const Rect& content);

// The nearest clipping panel on the object or above it; nullptr when there is none.
Panel* FindClippingPanel(GameObject* object);

// Moves the panel's object to a local position; the clip offset shifts back so the visible
// region stays where it is on the screen and the content below appears to scroll. The panel's
// clip-move listeners are told.
void MovePanelTo(Panel& panel, Vec3 localPosition);

// Listeners of a panel's clip moves. A listener is dropped when its panel or its owner is gone.
class ClipMove {
public:
    using Listener = std::function<void(Panel*)>;
    // Returns an id for Remove.
    static int Add(Panel* panel, Component* owner, Listener listener);
    static void Remove(int id);
    static void Notify(Panel* panel);
};

} // namespace eng::ui
