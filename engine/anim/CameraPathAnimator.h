#pragma once
// CameraPathAnimator: moves an object (usually a camera) along a path by a position from 0 (the
// first point) to 1 (the last). The path is a polyline of points in the animator's own space, so
// the path moves with its object; a position maps to a distance along the path, so equal steps
// move the object equally far whatever the spacing of the points. Positions are kept within 0 to
// 1: a seek past either end stops there.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {

class CameraPathAnimator : public Component {
public:
    // In the animator's own space, first to last.
    std::vector<Vec3> points;
    // What the path moves; unset: only the position is kept.
    Ref<GameObject> animationObject;

    float pathPosition() const { return position_; }
    // Moves to a position (clamped to 0..1) and places the animated object there. A position
    // that is not a number leaves everything as it was.
    void Seek(float position);
    // The world point of a path position (clamped); the animator's own position without points.
    Vec3 PointAt(float position) const;
    // Length of the path in the animator's own space.
    float Length() const;

protected:
    void Awake() override;

private:
    float position_ = 0;
};

} // namespace eng
