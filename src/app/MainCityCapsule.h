#pragma once
// CapsuleCollider: an upright capsule (the collider of city characters and role models): a
// segment along the object's up axis through center, of total height `height`, with `radius`
// around it. Like the engine's colliders it lives in world space: position and scale apply,
// rotation does not.
#include "engine/physics/Collider.h"

namespace Devozaz {

class CapsuleCollider : public eng::Collider {
public:
    eng::Vec3 center{};
    float radius = 0.5f;
    float height = 2.0f;

    eng::Bounds bounds() const override;
    bool Raycast(const eng::Ray& ray, float maxDistance, eng::RaycastHit& hit) const override;
    bool Contains(eng::Vec3 worldPoint) const override;

    // The world segment's ends and the world radius.
    eng::Vec3 Bottom() const;
    eng::Vec3 Top() const;
    float WorldRadius() const;
};

} // namespace Devozaz
