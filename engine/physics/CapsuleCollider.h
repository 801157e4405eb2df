#pragma once
// CapsuleCollider: an upright capsule (the usual body of a character): a segment along the world
// up axis through center, of total height `height`, with `radius` around it. Like the other
// colliders it lives in world space: position and scale apply, rotation does not.
#include "engine/physics/Collider.h"

namespace eng {

class CapsuleCollider : public Collider {
public:
    Vec3 center{};
    float radius = 0.5f;
    float height = 2.0f;

    Bounds bounds() const override;
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    bool Contains(Vec3 worldPoint) const override;
    // Nearest point of the segment, pushed out by the radius.
    Vec3 ClosestPoint(Vec3 worldPoint) const override;

    // The world segment's ends and the world radius.
    Vec3 Bottom() const;
    Vec3 Top() const;
    float WorldRadius() const;
    // The point of the segment nearest to worldPoint.
    Vec3 NearestOnSegment(Vec3 worldPoint) const;
};

} // namespace eng
