#pragma once
// ScrollView: lets the player drag the content of a clipping panel. It sits on the panel's object;
// the content is everything below it. Dragging moves the panel's object and shifts its clip offset
// back by the same amount, so the clip region stays still on the screen while the content moves
// under it (every such move tells the panel's clip-move listeners, see PanelClip.h).
//
// On release the content keeps moving with its momentum and slows down; when it is restricted
// to the panel it springs back inside the view if it was dragged beyond its edges. When all
// movement has ended onStoppedMoving runs once.
//
// Touches reach it as the event system's "OnPress" and "OnDrag" notifications, sent to the
// scroll view's own object or forwarded by a DragScrollView on the content.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Callbacks.h"
#include "engine/ui/ScrollBar.h"

namespace eng::ui {

class Panel;

enum class Movement { Horizontal, Vertical, Unrestricted, Custom };
enum class DragEffect { None, Momentum, MomentumAndSpring };

class ScrollView : public Component {
public:
    Movement movement = Movement::Horizontal;
    DragEffect dragEffect = DragEffect::MomentumAndSpring;
    // Keep the content inside the view (spring back after a drag or a fling beyond the edges).
    bool restrictWithinPanel = true;
    // No dragging while the content fits in the view.
    bool disableDragIfFits = false;
    // How much of the drag speed carries on after the release.
    float momentumAmount = 35.0f;
    // Share of the drag along each axis for Movement::Custom.
    Vec2 customMovement{1, 0};
    Ref<ScrollBar> horizontalScrollBar;
    Ref<ScrollBar> verticalScrollBar;

    CallbackList onDragStarted;
    CallbackList onDragFinished;
    CallbackList onStoppedMoving;

    Panel* panel() const;
    bool canMoveHorizontally() const;
    bool canMoveVertically() const;
    // Bounds of the content in the panel's local space (empty without widgets).
    Rect bounds() const;
    // The content is larger than the view along a direction it can move in.
    bool shouldMove() const;
    bool isDragging() const { return pressed_ && dragged_; }
    bool isPressed() const { return pressed_; }
    Vec3 currentMomentum() const { return momentum_; }

    // Back to where the scroll view was when it started (position and clip offset), at rest.
    void ResetPosition();
    // Scrolls to a share of the content along each axis (0 start, 1 end; only axes it moves in).
    void SetDragAmount(float x, float y, bool updateScrollbars = true);
    // Where the content stands vertically as SetDragAmount takes it (0 top, 1 end); 1 when it fits.
    float verticalDragAmount() const;
    // Moves the content by an offset in the panel's parent space (the panel object moves).
    void MoveRelative(Vec3 relative);
    // Moves the panel's object to a local position.
    void MoveAbsoluteLocal(Vec3 localPosition);
    // Pulls the content back inside the view, at once or with a spring. True when it had to move.
    bool RestrictWithinBounds(bool instant, bool horizontal = true, bool vertical = true);
    // Stops a running spring animation of the panel.
    void DisableSpring();
    void UpdateScrollbars();
    // The content changed size; the next drag or restriction measures it again.
    void InvalidateBounds() {}

    // A touch on the content went down (true) or up (false).
    void Press(bool pressed);
    // The touch moved by screen pixels.
    void Drag(Vec2 screenDelta);

    void OnMessage(std::string_view name, const std::any& arg) override;

protected:
    void Awake() override;
    void Start() override { RecordStart(); }
    void LateUpdate() override;
    void OnDisable() override;

private:
    void RecordStart();
    Vec3 ScreenToLocalDelta(Vec2 screenDelta) const;
    Vec3 AxisFilter(Vec3 v) const;
    void OnBarChanged();
    bool SpringActive() const;
    void HookBars();

    Vec3 startPosition_{};
    Vec2 startClipOffset_{};
    Vec3 momentum_{};
    bool startRecorded_ = false;
    bool pressed_ = false;
    bool dragged_ = false;
    bool moving_ = false;
    bool updatingBars_ = false;
    Ref<ScrollBar> hookedH_, hookedV_;
};

// Forwards the touches of a content object (a cell, a background) to the scroll view above it.
class DragScrollView : public Component {
public:
    Ref<ScrollView> scrollView;

    void OnMessage(std::string_view name, const std::any& arg) override;

private:
    ScrollView* Target();
};

} // namespace eng::ui
