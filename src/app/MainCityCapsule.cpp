/*
 * Answers bounds, containment and ray queries by reducing the capsule to a segment and a radius.
 * Both are worked out from the transform on each call, so nothing here goes stale when the object
 * moves or scales. Containment and the ray march then compare a point's distance to the segment
 * with that radius.
 */
#include "src/app/MainCityCapsule.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace Devozaz {
namespace {

// Distance from p to the segment a-b, squared.
float SegmentDistanceSq(eng::Vec3 p, eng::Vec3 a, eng::Vec3 b) {
    eng::Vec3 ab = b - a;
    float len = eng::Vec3::Dot(ab, ab);
    // When both ends coincide, t stays 0 and a division by zero is avoided.
    float t = len > 0 ? std::clamp(eng::Vec3::Dot(p - a, ab) / len, 0.0f, 1.0f) : 0.0f;
    return (p - (a + ab * t)).SqrLength();
}

} // namespace

float CapsuleCollider::WorldRadius() const {
    eng::Vec3 s = transform().lossyScale();
    return radius * std::max(std::fabs(s.x), std::fabs(s.z));
}

eng::Vec3 CapsuleCollider::Bottom() const {
    eng::Vec3 c = transform().TransformPoint(center);
    // Half the segment without the round ends: height 2, radius 0.5 and scale 1 give 1 - 0.5 =
    // 0.5. At 0 the capsule becomes a sphere.
    float half = std::max(0.0f, height * std::fabs(transform().lossyScale().y) * 0.5f - WorldRadius());
    return c - eng::Vec3(0, half, 0);
}

eng::Vec3 CapsuleCollider::Top() const {
    eng::Vec3 c = transform().TransformPoint(center);
    float half = std::max(0.0f, height * std::fabs(transform().lossyScale().y) * 0.5f - WorldRadius());
    return c + eng::Vec3(0, half, 0);
}

eng::Bounds CapsuleCollider::bounds() const {
    float r = WorldRadius();
    eng::Vec3 e(r, r, r);
    return {Bottom() - e, Top() + e};
}

bool CapsuleCollider::Contains(eng::Vec3 p) const {
    float r = WorldRadius();
    return SegmentDistanceSq(p, Bottom(), Top()) < r * r;
}

bool CapsuleCollider::Raycast(const eng::Ray& ray, float maxDistance, eng::RaycastHit& hit) const {
    if (Contains(ray.origin)) return false;
    // March to the surface: the distance to the capsule is a safe step (sphere tracing).
    const eng::Vec3 a = Bottom(), b = Top();
    const float r = WorldRadius();
    float t = 0;
    for (int i = 0; i < 128 && t <= maxDistance; ++i) {
        eng::Vec3 p = ray.GetPoint(t);
        float d = std::sqrt(SegmentDistanceSq(p, a, b)) - r;
        // Steps shrink near the surface, so this margin ends the march; a ray still short after
        // 128 steps counts as a miss.
        if (d < 1e-4f) {
            hit.collider = const_cast<CapsuleCollider*>(this);
            hit.distance = t;
            hit.point = p;
            eng::Vec3 ab = b - a;
            float len = eng::Vec3::Dot(ab, ab);
            float s = len > 0 ? std::clamp(eng::Vec3::Dot(p - a, ab) / len, 0.0f, 1.0f) : 0.0f;
            hit.normal = (p - (a + ab * s)).Normalized();
            return true;
        }
        t += d;
    }
    return false;
}

} // namespace Devozaz
