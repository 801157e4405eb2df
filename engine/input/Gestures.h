#pragma once
// GestureRecognizer: turns the fingers of each frame into gesture notifications for its object
// (GameObject::SendMessage, so any component there reacts by name):
//   "OnFingerDown"        FingerEvent   a finger went down
//   "OnFingerMove"        FingerEvent   it moved this frame
//   "OnFingerStationary"  FingerEvent   it rests this frame
//   "OnFingerUp"          FingerEvent   it was lifted
//   "OnFingerDrag"        DragGesture   one finger dragging beyond the threshold: started, updated
//                                       on each move, ended when lifted or a second finger came
//   "OnPinch"             PinchGesture  two fingers: started when the second goes down, updated
//                                       every frame with the change of their distance, ended when
//                                       fewer than two remain
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

enum class GesturePhase { Started, Updated, Ended };

struct FingerEvent {
    int fingerId = 0;
    Vec2 position{};
    Vec2 deltaPosition{};
    int fingerCount = 0; // fingers on the screen in this frame
    bool onWidget = false; // it went down on an interface widget (Touch::onWidget)
};

struct DragGesture {
    GesturePhase phase = GesturePhase::Started;
    Vec2 position{};
    Vec2 deltaMove{};  // since the last notification
    Vec2 totalMove{};  // since the finger went down
};

struct PinchGesture {
    GesturePhase phase = GesturePhase::Started;
    float gap = 0;         // distance of the two fingers, pixels
    float deltaPixels = 0; // change of the distance this frame
    float delta = 0;       // the same in centimetres
};

class GestureRecognizer : public Component {
public:
    // Movement in pixels after which one finger counts as a drag.
    float dragThreshold = 5.0f;

    bool pinching() const { return pinching_; }
    bool dragging() const { return dragging_; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    void EndDrag(Vec2 at);
    bool pinching_ = false;
    bool dragging_ = false;
    float lastGap_ = 0;
    int dragFinger_ = -1;
    Vec2 dragStart_{};
    Vec2 dragLast_{};
};

} // namespace eng
