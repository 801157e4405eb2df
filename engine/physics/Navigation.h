#pragma once
// Navigation stand-in: the walkable ground is the union of flat rectangles (NavArea components,
// each centred on its object, at its object's height); an agent walks a straight line towards its
// destination over that ground. A destination off the ground, or a line that leaves it, gives a
// partial path that ends at the last walkable point; an agent off every area has no path at all.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

// A walkable rectangle in the x-z plane around its object's position.
class NavArea : public Component {
public:
    Vec2 size{10, 10}; // along x and z

    bool Contains(Vec3 worldPoint) const;
    // The nearest point of the rectangle to p, horizontally, at the area's height.
    Vec3 Closest(Vec3 p) const;

    static std::vector<NavArea*> All();

protected:
    void Awake() override;
    void OnDestroy() override;
};

class NavMesh {
public:
    static bool IsWalkable(Vec3 p);
    // The nearest walkable point within maxDistance (horizontal); false when none.
    static bool SamplePosition(Vec3 source, Vec3& result, float maxDistance);
};

enum class NavPathStatus { PathComplete, PathPartial, PathInvalid };

class NavAgent : public Component {
public:
    float speed = 3.5f;
    float stoppingDistance = 0.0f;
    // Turn the object towards where it walks (yaw only).
    bool updateRotation = true;
    bool isStopped = false;

    // Plans a straight path; false (status invalid) when the agent stands on no walkable area
    // or is not active. A planned path clears isStopped.
    bool SetDestination(Vec3 target);
    void ResetPath();
    // Moves the agent at once (the path is dropped).
    void Warp(Vec3 position);

    Vec3 destination() const { return destination_; }
    bool hasPath() const { return hasPath_; }
    NavPathStatus pathStatus() const { return status_; }
    // Horizontal distance to the end of the path; 0 without a path.
    float remainingDistance() const;
    Vec3 velocity() const { return velocity_; }
    // The point the path ends at (the destination, or the last walkable point of a partial path).
    Vec3 pathEnd() const { return end_; }

protected:
    void Update() override;

private:
    Vec3 destination_{};
    Vec3 end_{};
    Vec3 velocity_{};
    NavPathStatus status_ = NavPathStatus::PathComplete;
    bool hasPath_ = false;
};

} // namespace eng
