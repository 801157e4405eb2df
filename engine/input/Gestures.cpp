/*
 * Works in stages each Update: it reports the fingers one by one, then treats two or more held
 * fingers as a pinch, and otherwise looks for a drag by a single finger. The members carry the
 * gesture from frame to frame, so a frame is judged against the last gap and the last drag
 * position. A pinch and a drag exclude each other, and the running one is ended before the other
 * starts.
 */
#include "engine/input/Gestures.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Touches.h"

namespace eng {

void GestureRecognizer::Update() {
    std::vector<Touch> touches = Touches::All();
    Ref<GameObject> self = gameObject()->Self();
    const int count = static_cast<int>(touches.size());
    std::vector<const Touch*> held;
    // held points into touches, so that vector must not change before the pinch code has read the
    // positions.
    for (const Touch& t : touches) {
        FingerEvent e{t.fingerId, t.position, t.deltaPosition, count, t.onWidget};
        switch (t.phase) {
        case TouchPhase::Began: gameObject()->SendMessage("OnFingerDown", e); break;
        case TouchPhase::Moved: gameObject()->SendMessage("OnFingerMove", e); break;
        case TouchPhase::Stationary: gameObject()->SendMessage("OnFingerStationary", e); break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled: gameObject()->SendMessage("OnFingerUp", e); break;
        }
        if (!self) return; // a handler destroyed the object
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) held.push_back(&t);
    }

    if (held.size() >= 2) {
        // Listeners get the drag's Ended before the pinch's Started.
        if (dragging_) EndDrag(dragLast_);
        float gap = (held[0]->position - held[1]->position).Length();
        PinchGesture p;
        p.gap = gap;
        if (!pinching_) {
            pinching_ = true;
            p.phase = GesturePhase::Started;
        } else {
            p.phase = GesturePhase::Updated;
            p.deltaPixels = gap - lastGap_;
            // Inches times 2.54: 80 pixels at 160 dpi give 1.27 cm.
            p.delta = p.deltaPixels / Touches::dpi() * 2.54f;
        }
        lastGap_ = gap;
        gameObject()->SendMessage("OnPinch", p);
        return;
    }
    if (pinching_) {
        pinching_ = false;
        PinchGesture p;
        p.phase = GesturePhase::Ended;
        p.gap = lastGap_;
        gameObject()->SendMessage("OnPinch", p);
    }

    // One finger: drag.
    const Touch* one = nullptr;
    // count includes a finger that reads Ended, so the frame in which one of two lifts yields no
    // drag finger. The next frame then finds dragFinger_ at -1 and measures the remaining finger
    // from where it is.
    for (const Touch& t : touches)
        if (count == 1) one = &t;
    if (!one) {
        if (dragging_) EndDrag(dragLast_);
        dragFinger_ = -1;
        return;
    }
    if (one->phase == TouchPhase::Began || one->fingerId != dragFinger_) {
        dragFinger_ = one->fingerId;
        dragStart_ = dragLast_ = one->position;
        dragging_ = false;
    }
    if (one->phase == TouchPhase::Ended || one->phase == TouchPhase::Canceled) {
        if (dragging_) EndDrag(one->position);
        dragFinger_ = -1;
        return;
    }
    if (one->phase != TouchPhase::Moved) return;
    DragGesture d;
    d.position = one->position;
    d.totalMove = one->position - dragStart_;
    if (!dragging_) {
        // dragLast_ stays at the start until the threshold is reached, so the first deltaMove
        // holds the whole way: with threshold 5, a move of 3 is silent, and 3 more start the drag
        // with a deltaMove of 6.
        if (d.totalMove.Length() < dragThreshold) return;
        dragging_ = true;
        d.phase = GesturePhase::Started;
    } else {
        d.phase = GesturePhase::Updated;
    }
    d.deltaMove = one->position - dragLast_;
    dragLast_ = one->position;
    gameObject()->SendMessage("OnFingerDrag", d);
}

void GestureRecognizer::EndDrag(Vec2 at) {
    // Cleared before the message, so a handler that asks dragging() already reads false.
    dragging_ = false;
    DragGesture d;
    d.phase = GesturePhase::Ended;
    d.position = at;
    d.totalMove = at - dragStart_;
    d.deltaMove = at - dragLast_;
    dragLast_ = at;
    gameObject()->SendMessage("OnFingerDrag", d);
}

void GestureRecognizer::OnDisable() {
    pinching_ = false;
    dragging_ = false;
    dragFinger_ = -1;
}

} // namespace eng
