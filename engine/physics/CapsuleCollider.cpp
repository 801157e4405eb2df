/*
 * Treats the capsule as the set of points within WorldRadius of an upright segment, so each query
 * comes down to the distance from a point to that segment. Bottom and Top derive the segment from
 * the transform on each call, with nothing cached, so a move or a new scale counts at once.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace eng {
namespace {

// Projects p on the line and clamps to its ends: for a = (0,0,0), b = (0,2,0) and p = (1,3,0), t
// is 6/4, clamped to 1, which gives b. When a equals b, t stays 0 to avoid dividing by zero.
Vec3 NearestOn(Vec3 p, Vec3 a, Vec3 b) {
    const Vec3 ab = b - a;
    const float len = Vec3::Dot(ab, ab);
    const float t = len > 0 ? std::clamp(Vec3::Dot(p - a, ab) / len, 0.0f, 1.0f) : 0.0f;
    return a + ab * t;
}

} // namespace

float CapsuleCollider::WorldRadius() const {
    const Vec3 s = transform().lossyScale();
    // The y scale is left out, as it stretches the height only.
    return radius * std::max(std::fabs(s.x), std::fabs(s.z));
}

// Half the segment: the height includes both caps, so a height below twice the radius leaves
// a sphere.
static float HalfSegment(const CapsuleCollider& c) {
    // With height 2, radius 0.5 and scale 1 this is 1 - 0.5 = 0.5; with height 0.8 it would be
    // -0.1 and becomes 0.
    return std::max(0.0f, c.height * std::fabs(c.transform().lossyScale().y) * 0.5f - c.WorldRadius());
}

Vec3 CapsuleCollider::Bottom() const { return transform().TransformPoint(center) - Vec3(0, HalfSegment(*this), 0); }

Vec3 CapsuleCollider::Top() const { return transform().TransformPoint(center) + Vec3(0, HalfSegment(*this), 0); }

Vec3 CapsuleCollider::NearestOnSegment(Vec3 p) const { return NearestOn(p, Bottom(), Top()); }

Bounds CapsuleCollider::bounds() const {
    const float r = WorldRadius();
    const Vec3 e(r, r, r);
    return {Bottom() - e, Top() + e};
}

bool CapsuleCollider::Contains(Vec3 p) const {
    const float r = WorldRadius();
    return (p - NearestOnSegment(p)).SqrLength() < r * r;
}

Vec3 CapsuleCollider::ClosestPoint(Vec3 p) const {
    const Vec3 axis = NearestOnSegment(p);
    const Vec3 d = p - axis;
    const float len = d.Length();
    const float r = WorldRadius();
    if (len <= r) return p;
    return axis + d * (r / len);
}

bool CapsuleCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    if (Contains(ray.origin)) return false;
    // March to the surface: the distance to the capsule is a safe step (sphere tracing).
    const Vec3 a = Bottom(), b = Top();
    const float r = WorldRadius();
    float t = 0;
    // The step limit ends rays that graze the surface, where the steps become tiny. Stepping by d
    // needs a ray direction of length 1.
    for (int i = 0; i < 128 && t <= maxDistance; ++i) {
        const Vec3 p = ray.GetPoint(t);
        const Vec3 axis = NearestOn(p, a, b);
        const float d = (p - axis).Length() - r;
        if (d < 1e-4f) {
            hit.collider = const_cast<CapsuleCollider*>(this);
            hit.distance = t;
            hit.point = p;
            hit.normal = (p - axis).Normalized();
            return true;
        }
        t += d;
    }
    return false;
}

} // namespace eng
