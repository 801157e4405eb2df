#pragma once
// Collider stand-ins: an axis-aligned box, a sphere and an upright capsule (CapsuleCollider.h) in
// world space (the object's position and scale apply, its rotation does not). They take part in ray casts and in contact checks while
// their object is active and they are enabled. A ray that starts inside a collider does not hit
// it, so a cast from a point inside a character's own collider sees past it.
#include <algorithm>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Ray.h"

namespace eng {

// Axis-aligned box in world space.
struct Bounds {
    Vec3 min{}, max{};
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
    bool Contains(Vec3 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
    }
    Vec3 ClosestPoint(Vec3 p) const {
        return {std::clamp(p.x, min.x, max.x), std::clamp(p.y, min.y, max.y), std::clamp(p.z, min.z, max.z)};
    }
    bool Intersects(const Bounds& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
               max.z >= o.min.z;
    }
};

class Collider : public Component {
public:
    // Reported to contact listeners but never blocks (the scene data marks zones with it).
    bool isTrigger = false;

    // World-space box around the collider.
    virtual Bounds bounds() const = 0;
    // Nearest entry point of the ray within maxDistance; false when it misses or starts inside.
    virtual bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;
    virtual bool Contains(Vec3 worldPoint) const = 0;
    // The point of the collider's volume nearest to worldPoint (the point itself when inside).
    // The default is the nearest point of bounds(), exact only for boxes; other shapes override
    // it, since a box corner reaches well past a round body.
    virtual Vec3 ClosestPoint(Vec3 worldPoint) const;
    // Whether the two colliders touch or overlap. A sphere is measured against the other's
    // ClosestPoint; other pairs by their boxes.
    bool Overlaps(const Collider& other) const;

    // Colliders that take part now (active objects, enabled), in creation order.
    static std::vector<Collider*> All();

protected:
    void Awake() override;
    void OnDestroy() override;
};

class BoxCollider : public Collider {
public:
    Vec3 center{};
    Vec3 size{1, 1, 1};

    Bounds bounds() const override;
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    bool Contains(Vec3 worldPoint) const override { return bounds().Contains(worldPoint); }
    Vec3 ClosestPoint(Vec3 worldPoint) const override;
};

class SphereCollider : public Collider {
public:
    Vec3 center{};
    float radius = 0.5f;

    Vec3 worldCenter() const;
    float worldRadius() const;
    Bounds bounds() const override;
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    bool Contains(Vec3 worldPoint) const override;
    Vec3 ClosestPoint(Vec3 worldPoint) const override;
};

} // namespace eng
