/*
 * Turns a path position from 0 to 1 into a world point and moves the animated object there, by
 * hand through Seek or over time through Update. Both go through Place, which keeps the position
 * in range. Update spends a frame's time on moves and holds in turn, and Finish tells the handlers
 * once the end is reached.
 */
#include "engine/anim/CameraPathAnimator.h"

#include <algorithm>
#include <cmath>

#include "engine/time/Time.h"

namespace eng {

void CameraPathAnimator::Awake() {
    // A path set up before waking shows its object at the position it was given.
    Place(position_);
}

float CameraPathAnimator::Length() const {
    float total = 0;
    for (size_t i = 1; i < points.size(); ++i) total += Vec3::Distance(points[i - 1], points[i]);
    return total;
}

// Walks the segments until the wanted distance is used up. Points at 0, 1 and 4 on a line have
// length 4, so position 0.5 leaves 2 to go: 1 spends the first segment, and the other 1 is a third
// of the second, giving 2.
Vec3 CameraPathAnimator::PointAt(float position) const {
    const float t = Mathf::Clamp01(std::isfinite(position) ? position : 0.0f);
    if (points.empty()) return transform().position();
    if (points.size() == 1) return transform().TransformPoint(points.front());
    const float total = Length();
    if (total <= 1e-6f) return transform().TransformPoint(points.front());
    float left = t * total;
    for (size_t i = 1; i < points.size(); ++i) {
        const float seg = Vec3::Distance(points[i - 1], points[i]);
        // The last segment takes whatever is left, so rounding in the sums cannot run past the
        // points.
        if (left <= seg || i + 1 == points.size()) {
            const float u = seg > 1e-6f ? left / seg : 0.0f;
            return transform().TransformPoint(Vec3::Lerp(points[i - 1], points[i], u));
        }
        left -= seg;
    }
    return transform().TransformPoint(points.back());
}

void CameraPathAnimator::Place(float position) {
    position_ = Mathf::Clamp01(position);
    if (animationObject) animationObject->transform().SetPosition(PointAt(position_));
}

void CameraPathAnimator::Seek(float position) {
    if (!std::isfinite(position)) return;
    Place(position);
    // Any hold under way is dropped. A delay point exactly at the new position is not skipped, so
    // it is waited at again.
    holding_ = false;
    nextDelay_ = 0;
    while (nextDelay_ < delayPoints.size() && delayPoints[nextDelay_].position < position_) ++nextDelay_;
}

void CameraPathAnimator::Play() { playing_ = true; }

void CameraPathAnimator::Pause() { playing_ = false; }

void CameraPathAnimator::SetFirstDelayTime(float seconds) {
    if (delayPoints.empty()) delayPoints.push_back({0, 0});
    delayPoints.front().time = seconds;
}

void CameraPathAnimator::AddFinished(const Handler& h) {
    if (std::find(finished_.begin(), finished_.end(), h) == finished_.end()) finished_.push_back(h);
}

void CameraPathAnimator::RemoveFinished(const Handler& h) { std::erase(finished_, h); }

void CameraPathAnimator::ResetRotation() {
    transform().SetLocalRotation(Quat::Identity());
    // The world point depends on the rotation just reset, so placing has to come after it.
    Place(position_);
}

// With pathTime 2 and a 1 second delay at 0.5, a 1.5 second frame from 0 spends 1 second reaching
// the delay and 0.5 of the hold; another such frame ends the hold and uses its last second to
// reach the end.
void CameraPathAnimator::Update() {
    if (!playing_) return;
    float left = Time::deltaTime();
    // A frame may pass a delay and go on, or pass several points: the time is spent in order.
    while (playing_) {
        if (holding_) {
            if (hold_ > left) {
                hold_ -= left;
                return;
            }
            left -= std::max(hold_, 0.0f);
            holding_ = false;
        }
        const bool toDelay = nextDelay_ < delayPoints.size();
        const float target = toDelay ? Mathf::Clamp01(delayPoints[nextDelay_].position) : 1.0f;
        // A pathTime of zero or less needs no time, so the path jumps straight to the next stop.
        const float need = pathTime > 0 ? (target - position_) * pathTime : 0.0f;
        if (need > left) {
            Place(position_ + left / pathTime);
            return;
        }
        left -= std::max(need, 0.0f);
        // A delay point behind the current position is held at where the path stands; it neither
        // moves the object back nor gives time back.
        Place(std::max(target, position_));
        if (toDelay) {
            hold_ = delayPoints[nextDelay_].time;
            holding_ = true;
            ++nextDelay_;
            continue;
        }
        Finish();
    }
}

void CameraPathAnimator::Finish() {
    playing_ = false;
    Ref<Component> self = SelfRef();
    // Handlers run from a copy, so one that adds or removes handlers does not disturb this loop.
    // Playing was cleared first, so a handler's own call to Play stays in force.
    const std::vector<Handler> handlers = finished_;
    for (const Handler& h : handlers) {
        if (!self) return; // a handler destroyed the path
        h(Objs{});
    }
}

} // namespace eng
