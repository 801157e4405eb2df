/*
 * Turns presses, drags, flings and scroll bar changes into moves of the panel's object, with the
 * content measured afresh each time. Drag moves the content and builds up momentum; after the
 * release LateUpdate spends that momentum, then hands over to RestrictWithinBounds, which jumps or
 * starts a SpringPanel that moves the view through MoveAbsoluteLocal. The moving_ flag is raised
 * by moves and releases and lowered by LateUpdate once neither momentum nor spring is left, which
 * is when onStoppedMoving runs. Bars and view drive each other, and updatingBars_ breaks that
 * circle.
 */
#include "engine/ui/ScrollView.h"

#include <cmath>

#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Panel.h"
#include "engine/ui/PanelClip.h"
#include "engine/ui/SpringPanel.h"

namespace eng::ui {
namespace {

constexpr float kStill = 0.0001f; // squared momentum below which the content rests

// Scrolled share of the content along x (from the left) and y (from the top).
Vec2 Shares(const Rect& view, const Rect& content) {
    // An axis on which the content fits keeps share 0, which also avoids a division by zero.
    // Content 500 wide, 50 past the left edge of a view of 300, gives 50 / 200 = 0.25.
    Vec2 s{};
    if (content.width > view.width) s.x = (view.x - content.x) / (content.width - view.width);
    if (content.height > view.height) s.y = (content.yMax() - view.yMax()) / (content.height - view.height);
    return s;
}

} // namespace

void ScrollView::Awake() { HookBars(); }

Panel* ScrollView::panel() const { return GetComponent<Panel>(); }

bool ScrollView::canMoveHorizontally() const {
    return movement == Movement::Horizontal || movement == Movement::Unrestricted ||
           (movement == Movement::Custom && customMovement.x != 0);
}

bool ScrollView::canMoveVertically() const {
    return movement == Movement::Vertical || movement == Movement::Unrestricted ||
           (movement == Movement::Custom && customMovement.y != 0);
}

Rect ScrollView::bounds() const {
    Rect b;
    if (!ChildWidgetBounds(*gameObject(), b)) return {};
    return b;
}

bool ScrollView::shouldMove() const {
    Panel* p = panel();
    Rect b;
    if (!p || !ChildWidgetBounds(*gameObject(), b)) return false;
    Rect v = PanelViewRect(*p);
    // The small margin keeps rounding from making content of exactly the view's size draggable.
    return (canMoveHorizontally() && b.width > v.width + 0.001f) ||
           (canMoveVertically() && b.height > v.height + 0.001f);
}

// Only the first call records. The movers call it before they change anything, so a move made
// before Start still leaves the true starting place for ResetPosition.
void ScrollView::RecordStart() {
    if (startRecorded_) return;
    startRecorded_ = true;
    startPosition_ = transform().localPosition();
    if (Panel* p = panel()) startClipOffset_ = p->clipOffset();
}

bool ScrollView::SpringActive() const {
    SpringPanel* sp = GetComponent<SpringPanel>();
    return sp && sp->enabled();
}

void ScrollView::DisableSpring() {
    if (SpringPanel* sp = GetComponent<SpringPanel>()) sp->SetEnabled(false);
}

// The spring calls this for each of its steps, so it must not switch the spring off; callers that
// want it stopped do so themselves.
void ScrollView::MoveAbsoluteLocal(Vec3 localPosition) {
    RecordStart();
    if (Panel* p = panel()) MovePanelTo(*p, localPosition);
    else transform().SetLocalPosition(localPosition);
    moving_ = true;
    UpdateScrollbars();
}

void ScrollView::MoveRelative(Vec3 relative) { MoveAbsoluteLocal(transform().localPosition() + relative); }

void ScrollView::ResetPosition() {
    RecordStart();
    DisableSpring();
    momentum_ = {};
    transform().SetLocalPosition(startPosition_);
    if (Panel* p = panel()) {
        // Position and offset are both restored to recorded values, so MovePanelTo, which shifts
        // the offset relative to the move, is not used and the listeners are told here.
        p->SetClipOffset(startClipOffset_);
        ClipMove::Notify(p);
    }
    moving_ = true;
    UpdateScrollbars();
}

void ScrollView::SetDragAmount(float x, float y, bool updateScrollbars) {
    Panel* p = panel();
    Rect b;
    if (!p || !ChildWidgetBounds(*gameObject(), b)) return;
    Rect v = PanelViewRect(*p);
    Vec3 shift{}; // of the content, in the panel's space
    if (canMoveHorizontally()) {
        // Content 500 wide in a view of 300 starting at 0 has 200 to scroll: x = 0.5 wants its
        // left edge at -100. The vertical share counts down from the top edge instead.
        if (b.width > v.width) shift.x = v.x - (b.x + x * (b.width - v.width));
        else shift.x = v.x - b.x;
    }
    if (canMoveVertically()) {
        if (b.height > v.height) shift.y = v.yMax() - (b.yMax() - y * (b.height - v.height));
        else shift.y = v.yMax() - b.yMax();
    }
    // The shift is in the panel's own units, while the local position is in its parent's, hence
    // the scale.
    Vec3 s = transform().localScale();
    Vec3 target = transform().localPosition() + Vec3(shift.x * s.x, shift.y * s.y, 0);
    RecordStart();
    MovePanelTo(*p, target);
    moving_ = true;
    if (updateScrollbars) UpdateScrollbars();
}

float ScrollView::verticalDragAmount() const {
    Panel* p = panel();
    Rect b;
    if (!p || !ChildWidgetBounds(*gameObject(), b)) return 1.0f;
    Rect v = PanelViewRect(*p);
    // Fitting content counts as being at the end here, whereas Shares gives the bars 0 for it.
    if (b.height <= v.height) return 1.0f;
    return (b.yMax() - v.yMax()) / (b.height - v.height);
}

bool ScrollView::RestrictWithinBounds(bool instant, bool horizontal, bool vertical) {
    Panel* p = panel();
    Rect b;
    if (!p || !ChildWidgetBounds(*gameObject(), b)) return false;
    Vec2 c = ConstrainOffset(PanelViewRect(*p), b);
    // Axes that were not asked for or cannot move are left alone even if the content is out of
    // place there.
    if (!horizontal || !canMoveHorizontally()) c.x = 0;
    if (!vertical || !canMoveVertically()) c.y = 0;
    // Shifts shorter than 0.001 count as being in place.
    if (c.SqrLength() < 1e-6f) return false;
    Vec3 s = transform().localScale();
    Vec3 target = transform().localPosition() + Vec3(c.x * s.x, c.y * s.y, 0);
    if (instant) {
        // A spring left running would pull the content back towards its old target on its next
        // update.
        DisableSpring();
        MoveAbsoluteLocal(target);
    } else {
        SpringPanel::Begin(gameObject(), target, 13.0f);
        moving_ = true;
    }
    return true;
}

// The bar fields are public and can be swapped at any time, so this compares them with the bars
// hooked last and moves the callback over only on a difference.
void ScrollView::HookBars() {
    Callback cb(this, &ScrollView::OnBarChanged);
    if (hookedH_ != horizontalScrollBar) {
        if (hookedH_) hookedH_->onChange.Remove(cb);
        if (horizontalScrollBar) horizontalScrollBar->onChange.Add(cb);
        hookedH_ = horizontalScrollBar;
    }
    if (hookedV_ != verticalScrollBar) {
        if (hookedV_) hookedV_->onChange.Remove(cb);
        if (verticalScrollBar) verticalScrollBar->onChange.Add(cb);
        hookedV_ = verticalScrollBar;
    }
}

void ScrollView::UpdateScrollbars() {
    HookBars();
    if (!horizontalScrollBar && !verticalScrollBar) return;
    Panel* p = panel();
    Rect b;
    // Without content the bars show share 0 at full size. A view of 300 over content of 500 gives
    // a size of 0.6.
    Vec2 share{}, size{1, 1};
    if (p && ChildWidgetBounds(*gameObject(), b)) {
        Rect v = PanelViewRect(*p);
        share = Shares(v, b);
        if (b.width > v.width) size.x = v.width / b.width;
        if (b.height > v.height) size.y = v.height / b.height;
    }
    // SetValue runs onChange at once; without the flag OnBarChanged would scroll the view again
    // from a half-updated pair of bars.
    updatingBars_ = true;
    if (ScrollBar* h = horizontalScrollBar.Get()) {
        h->SetBarSize(size.x);
        h->SetValue(share.x);
    }
    if (ScrollBar* vb = verticalScrollBar.Get()) {
        vb->SetBarSize(size.y);
        vb->SetValue(share.y);
    }
    updatingBars_ = false;
}

void ScrollView::OnBarChanged() {
    if (updatingBars_) return;
    Panel* p = panel();
    Rect b;
    if (!p || !ChildWidgetBounds(*gameObject(), b)) return;
    // SetDragAmount sets both axes, so an axis without a bar is given its present share to stay
    // where it is.
    Vec2 share = Shares(PanelViewRect(*p), b);
    if (horizontalScrollBar) share.x = horizontalScrollBar->value();
    if (verticalScrollBar) share.y = verticalScrollBar->value();
    SetDragAmount(share.x, share.y, false);
}

Vec3 ScrollView::ScreenToLocalDelta(Vec2 d) const {
    // Pixels become virtual units: with a manual height of 720 on a screen 1440 pixels high, 10
    // pixels are 5 units. Dividing by the parent's scale then gives the space of the local
    // position.
    float adj = EventSystem::manualHeight() / static_cast<float>(std::max(1, Screen::height()));
    Vec3 world(d.x * adj, d.y * adj, 0);
    if (const Transform* parent = transform().parent()) {
        Vec3 s = parent->lossyScale();
        world.x = s.x != 0 ? world.x / s.x : 0.0f;
        world.y = s.y != 0 ? world.y / s.y : 0.0f;
    }
    return world;
}

Vec3 ScrollView::AxisFilter(Vec3 v) const {
    switch (movement) {
    case Movement::Horizontal: return {v.x, 0, 0};
    case Movement::Vertical: return {0, v.y, 0};
    case Movement::Unrestricted: return {v.x, v.y, 0};
    case Movement::Custom: return {v.x * customMovement.x, v.y * customMovement.y, 0};
    }
    return {};
}

void ScrollView::Press(bool pressed) {
    if (pressed) {
        if (!isActiveAndEnabled()) return;
        RecordStart();
        // A touch catches moving content: the spring and any fling stop where they are.
        DisableSpring();
        momentum_ = {};
        pressed_ = true;
        dragged_ = false;
        return;
    }
    // Releases without an accepted press are ignored, including one that arrives after OnDisable
    // cleared the flag.
    if (!pressed_) return;
    pressed_ = false;
    if (dragEffect == DragEffect::None) momentum_ = {};
    // With momentum left, the restriction waits until LateUpdate has finished the fling.
    if (restrictWithinPanel && dragEffect != DragEffect::None && momentum_.SqrLength() <= kStill)
        RestrictWithinBounds(false);
    else if (restrictWithinPanel && dragEffect == DragEffect::None)
        RestrictWithinBounds(true);
    // The flag is cleared before the callback, so listeners already see isDragging() as false.
    bool wasDragged = dragged_;
    dragged_ = false;
    // Set even for a press without a drag, so LateUpdate reports the stop after a plain tap too.
    moving_ = true;
    if (wasDragged) onDragFinished.Execute();
}

void ScrollView::Drag(Vec2 screenDelta) {
    if (!pressed_ || !isActiveAndEnabled()) return;
    if (disableDragIfFits && !shouldMove()) return;
    Vec3 offset = AxisFilter(ScreenToLocalDelta(screenDelta));
    if (offset.SqrLength() < 1e-8f) return;
    if (!dragged_) {
        dragged_ = true;
        onDragStarted.Execute();
    }
    Panel* p = panel();
    Rect b;
    if (restrictWithinPanel && p && ChildWidgetBounds(*gameObject(), b)) {
        Vec2 c = ConstrainOffset(PanelViewRect(*p), b);
        // Beyond its edges the content follows the finger at half the pace.
        if (dragEffect == DragEffect::MomentumAndSpring) {
            if (c.x != 0) offset.x *= 0.5f;
            if (c.y != 0) offset.y *= 0.5f;
        }
    }
    // A running average of the drag. At the default amount of 35, steady offsets of 10 settle at
    // 7, since 7 * 0.5 + 3.5 = 7.
    momentum_ = momentum_ * 0.5f + offset * (momentumAmount * 0.01f);
    MoveRelative(offset);
    // Without the spring effect the content is put back at once, so it does not stay beyond the
    // edges during the drag.
    if (restrictWithinPanel && dragEffect != DragEffect::MomentumAndSpring) RestrictWithinBounds(true);
}

void ScrollView::LateUpdate() {
    HookBars();
    if (pressed_) {
        // Holding still lets the fling die down.
        momentum_ = momentum_ * 0.8f;
        return;
    }
    if (momentum_.SqrLength() > kStill) {
        // Momentum is movement per sixtieth of a second. At 30 frames a second, frames is 2: the
        // step doubles and 0.81 of the momentum remains. Unscaled time keeps the fling independent
        // of the game's time scale.
        float frames = Time::unscaledDeltaTime() * 60.0f;
        Vec3 step = momentum_ * frames;
        momentum_ = momentum_ * std::pow(0.9f, frames);
        MoveRelative(step);
        bool out = false;
        Panel* p = panel();
        Rect b;
        if (restrictWithinPanel && dragEffect != DragEffect::None && p && ChildWidgetBounds(*gameObject(), b)) {
            Vec2 c = ConstrainOffset(PanelViewRect(*p), b);
            out = (canMoveHorizontally() && c.x != 0) || (canMoveVertically() && c.y != 0);
        }
        // The fling ends at an edge or when it is slow enough. The restriction may start a spring,
        // so the stop is not reported before a later frame.
        if (out || momentum_.SqrLength() <= kStill) {
            momentum_ = {};
            if (restrictWithinPanel && dragEffect != DragEffect::None)
                RestrictWithinBounds(dragEffect != DragEffect::MomentumAndSpring);
        }
        return;
    }
    if (moving_ && !SpringActive()) {
        // Lowered first, so a listener that moves the content again gets another report when that
        // move ends.
        moving_ = false;
        onStoppedMoving.Execute();
    }
}

// Ends the touch without running onDragFinished.
void ScrollView::OnDisable() {
    pressed_ = false;
    dragged_ = false;
    momentum_ = {};
}

void ScrollView::OnMessage(std::string_view name, const std::any& arg) {
    if (name == "OnPress") {
        // The pointer form of any_cast gives null for another type, so a message with an
        // unexpected argument is dropped.
        if (const bool* b = std::any_cast<bool>(&arg)) Press(*b);
    } else if (name == "OnDrag") {
        if (const Vec2* d = std::any_cast<Vec2>(&arg)) Drag(*d);
    }
}

ScrollView* DragScrollView::Target() {
    if (ScrollView* s = scrollView.Get()) return s;
    // The search starts at the parent, so a scroll view on this very object is not found.
    GameObject* p = gameObject()->parent();
    return p ? p->GetComponentInParent<ScrollView>() : nullptr;
}

void DragScrollView::OnMessage(std::string_view name, const std::any& arg) {
    if (name != "OnPress" && name != "OnDrag") return;
    ScrollView* s = Target();
    // A scroll view on the same object gets the event itself; forwarding would make it handle each
    // drag twice.
    if (!s || s->gameObject() == gameObject()) return;
    s->OnMessage(name, arg);
}

} // namespace eng::ui
