/*
 * Models walkable ground as flat rectangles and moves agents over it in straight lines.
 * SetDestination moves the target to the nearest ground, walks the line there in samples and
 * stores the last walkable point in end_; Update then goes towards end_ without testing the ground
 * again. Distances are measured on the ground plane, and height comes from the areas.
 */
#include "engine/physics/Navigation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/time/Time.h"

namespace eng {
namespace {

std::vector<Ref<NavArea>>& Registry() {
    static std::vector<Ref<NavArea>> r;
    return r;
}

float FlatDistance(Vec3 a, Vec3 b) {
    float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

// Where areas overlap, the one registered first wins, and with it its height.
NavArea* AreaAt(Vec3 p) {
    for (NavArea* a : NavArea::All())
        if (a->Contains(p)) return a;
    return nullptr;
}

} // namespace

void NavArea::Awake() { Registry().push_back(Ref<NavArea>(this)); }

void NavArea::OnDestroy() {
    std::erase_if(Registry(), [this](const Ref<NavArea>& a) { return !a || a.Get() == this; });
}

std::vector<NavArea*> NavArea::All() {
    std::erase_if(Registry(), [](const Ref<NavArea>& a) { return !a; });
    std::vector<NavArea*> out;
    for (const auto& a : Registry())
        if (a->isActiveAndEnabled()) out.push_back(a.Get());
    return out;
}

bool NavArea::Contains(Vec3 p) const {
    Vec3 c = transform().position();
    // size.y is the extent along z: size (10, 4) around the origin covers x from -5 to 5 and z
    // from -2 to 2. Height is not tested.
    return std::fabs(p.x - c.x) <= size.x / 2 && std::fabs(p.z - c.z) <= size.y / 2;
}

Vec3 NavArea::Closest(Vec3 p) const {
    Vec3 c = transform().position();
    return {Mathf::Clamp(p.x, c.x - size.x / 2, c.x + size.x / 2), c.y,
            Mathf::Clamp(p.z, c.z - size.y / 2, c.z + size.y / 2)};
}

bool NavMesh::IsWalkable(Vec3 p) { return AreaAt(p) != nullptr; }

// Writes result whenever an area exists, even if the nearest point is beyond maxDistance and the
// call returns false; without areas it is left untouched.
bool NavMesh::SamplePosition(Vec3 source, Vec3& result, float maxDistance) {
    float best = std::numeric_limits<float>::infinity();
    for (NavArea* a : NavArea::All()) {
        Vec3 q = a->Closest(source);
        float d = FlatDistance(q, source);
        if (d < best) {
            best = d;
            result = q;
        }
    }
    return best <= maxDistance;
}

bool NavAgent::SetDestination(Vec3 target) {
    // Stored before the checks, so the request is kept even when no path results.
    destination_ = target;
    Vec3 from = transform().position();
    if (!isActiveAndEnabled() || !NavMesh::IsWalkable(from)) {
        hasPath_ = false;
        status_ = NavPathStatus::PathInvalid;
        return false;
    }
    Vec3 goal;
    // The agent stands on an area, so there is at least one and goal gets set.
    NavMesh::SamplePosition(target, goal, std::numeric_limits<float>::infinity());
    status_ = NavMesh::IsWalkable(target) ? NavPathStatus::PathComplete : NavPathStatus::PathPartial;
    // Walk the line in short steps; it ends where the ground ends.
    float length = FlatDistance(from, goal);
    // About 0.05 units a step, so 2 units take about 40. The lower limit avoids dividing by zero
    // steps; the upper one caps the work, and beyond about 205 units the steps grow longer.
    int steps = std::clamp(static_cast<int>(length / 0.05f), 1, 4096);
    Vec3 last = from;
    for (int i = 1; i <= steps; ++i) {
        Vec3 p = Vec3::Lerp(from, goal, static_cast<float>(i) / steps);
        // last is the newest sample known to be walkable, at worst the start, so the path stops
        // before the gap.
        if (!NavMesh::IsWalkable(p)) {
            status_ = NavPathStatus::PathPartial;
            goal = last;
            break;
        }
        last = p;
    }
    if (NavArea* a = AreaAt(goal)) goal.y = a->transform().position().y;
    end_ = goal;
    hasPath_ = true;
    isStopped = false;
    return true;
}

void NavAgent::ResetPath() {
    hasPath_ = false;
    velocity_ = {};
}

void NavAgent::Warp(Vec3 position) {
    transform().SetPosition(position);
    ResetPath();
}

float NavAgent::remainingDistance() const { return hasPath_ ? FlatDistance(transform().position(), end_) : 0.0f; }

void NavAgent::Update() {
    // Cleared first, so a frame that returns early reports no velocity.
    velocity_ = {};
    if (!hasPath_ || isStopped) return;
    Vec3 pos = transform().position();
    float dist = FlatDistance(pos, end_);
    float reach = std::max(stoppingDistance, 0.0f);
    // Without a stopping distance the agent is put exactly on the end. The path stays set after
    // arrival, until ResetPath or a failed SetDestination.
    if (dist <= reach || dist < 1e-4f) {
        if (reach <= 0.0f) transform().SetPosition(end_);
        return;
    }
    // Never goes past the stopping distance: 1.2 units away with reach 1, a step of 0.35 is cut to
    // 0.2.
    float step = std::min(speed * Time::deltaTime(), dist - reach);
    if (step <= 0.0f) return;
    Vec3 dir((end_.x - pos.x) / dist, 0, (end_.z - pos.z) / dist);
    Vec3 next = pos + dir * step;
    // Height changes in proportion to the ground covered, so both arrive together.
    next.y = pos.y + (end_.y - pos.y) * (step / dist);
    transform().SetPosition(next);
    velocity_ = dir * speed;
    // Yaw from the +z axis: moving along +z gives 0 degrees, along +x 90.
    if (updateRotation) transform().SetEulerAngles({0, std::atan2(dir.x, dir.z) * Mathf::Rad2Deg, 0});
}

} // namespace eng
