#pragma once
// CameraPathAnimator: moves an object (usually a camera) along a path by a position from 0 (the
// first point) to 1 (the last). The path is a polyline of points in the animator's own space, so
// the path moves with its object; a position maps to a distance along the path, so equal steps
// move the object equally far whatever the spacing of the points. Positions are kept within 0 to
// 1: a seek past either end stops there.
//
// Played, the path runs from where it stands to its end over pathTime seconds of scaled game time,
// standing still at each delay point for that point's time on the way, and raises its finished
// event when it reaches the end. Pause stops it where it stands (in a delay or between points)
// and Play goes on from there. Seeking by hand works whether or not it plays.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handler.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {

class CameraPathAnimator : public Component {
public:
    // A stop on the way: the path stands at `position` for `time` seconds.
    struct DelayPoint {
        float position = 0;
        float time = 0;
    };

    // In the animator's own space, first to last.
    std::vector<Vec3> points;
    // What the path moves; unset: only the position is kept.
    Ref<GameObject> animationObject;
    // Seconds of game time from the first point to the last, delays not counted.
    float pathTime = 1;
    // In order of position.
    std::vector<DelayPoint> delayPoints;

    float pathPosition() const { return position_; }
    // Moves to a position (clamped to 0..1) and places the animated object there. A position
    // that is not a number leaves everything as it was. The delay points from there on are
    // waited at again.
    void Seek(float position);
    // The world point of a path position (clamped); the animator's own position without points.
    Vec3 PointAt(float position) const;
    // Length of the path in the animator's own space.
    float Length() const;

    // Runs on from where the path stands; after a Pause, from where it stood.
    void Play();
    // Stands still; Play goes on.
    void Pause();
    bool isPlaying() const { return playing_; }
    // The time of the first delay point; a path without one gets one at its start.
    void SetFirstDelayTime(float seconds);

    // The finished event: each handler is called once (with no arguments) when a played path
    // reaches its end. Adding a handler that is there already keeps one.
    void AddFinished(const Handler& h);
    void RemoveFinished(const Handler& h);

    // The path lies in its parent's axes again (its own rotation back to none) and the animated
    // object is put back on it, as after the parent turned.
    void ResetRotation();

protected:
    void Awake() override;
    void Update() override;

private:
    void Place(float position);
    void Finish();

    float position_ = 0;
    bool playing_ = false;
    // Index of the next delay point to stop at, and the time left at the one stood at.
    size_t nextDelay_ = 0;
    float hold_ = 0;
    bool holding_ = false;
    std::vector<Handler> finished_;
};

} // namespace eng
