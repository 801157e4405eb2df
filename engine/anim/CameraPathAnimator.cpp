#include "engine/anim/CameraPathAnimator.h"

#include <cmath>

namespace eng {

void CameraPathAnimator::Awake() {
    // A path set up before waking shows its object at the position it was given.
    Seek(position_);
}

float CameraPathAnimator::Length() const {
    float total = 0;
    for (size_t i = 1; i < points.size(); ++i) total += Vec3::Distance(points[i - 1], points[i]);
    return total;
}

Vec3 CameraPathAnimator::PointAt(float position) const {
    const float t = Mathf::Clamp01(std::isfinite(position) ? position : 0.0f);
    if (points.empty()) return transform().position();
    if (points.size() == 1) return transform().TransformPoint(points.front());
    const float total = Length();
    if (total <= 1e-6f) return transform().TransformPoint(points.front());
    float left = t * total;
    for (size_t i = 1; i < points.size(); ++i) {
        const float seg = Vec3::Distance(points[i - 1], points[i]);
        if (left <= seg || i + 1 == points.size()) {
            const float u = seg > 1e-6f ? left / seg : 0.0f;
            return transform().TransformPoint(Vec3::Lerp(points[i - 1], points[i], u));
        }
        left -= seg;
    }
    return transform().TransformPoint(points.back());
}

void CameraPathAnimator::Seek(float position) {
    if (!std::isfinite(position)) return;
    position_ = Mathf::Clamp01(position);
    if (animationObject) animationObject->transform().SetPosition(PointAt(position_));
}

} // namespace eng
