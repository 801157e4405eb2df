#pragma once
// A half-line in world space and what a cast against the colliders found.
#include "engine/core/Math.h"

namespace eng {

class Collider;
class GameObject;

struct Ray {
    Vec3 origin{};
    Vec3 direction{0, 0, 1}; // unit length

    Ray() = default;
    Ray(Vec3 o, Vec3 d) : origin(o), direction(d.Normalized()) {}
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point{};
    Vec3 normal{};
    float distance = 0;

    GameObject* gameObject() const;
};

} // namespace eng
