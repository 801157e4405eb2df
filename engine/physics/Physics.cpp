/*
 * Answers ray, segment and sphere queries by testing each collider from Collider::All() whose
 * layer passes the mask. RaycastAll collects and sorts the hits, and both Raycast forms and
 * Linecast end there, so asking for the nearest hit costs as much as asking for all of them.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace eng {

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int32_t layerMask) {
    std::vector<RaycastHit> hits;
    if (!(maxDistance >= 0)) return hits; // NaN or negative
    for (Collider* c : Collider::All()) {
        if (!InMask(c->gameObject()->layer(), layerMask)) continue;
        RaycastHit h;
        if (c->Raycast(ray, maxDistance, h)) hits.push_back(h);
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int32_t layerMask) {
    auto hits = RaycastAll(ray, maxDistance, layerMask);
    if (hits.empty()) return false;
    // Reached only with a hit; on a miss the caller's hit keeps its old contents.
    hit = hits.front();
    return true;
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, int32_t layerMask) {
    // Squared 1e-12 is a length of 1e-6, the same limit Linecast uses.
    if (direction.SqrLength() < 1e-12f) return false;
    return Raycast(Ray(origin, direction), hit, maxDistance, layerMask);
}

bool Physics::Linecast(Vec3 start, Vec3 end, RaycastHit& hit, int32_t layerMask) {
    Vec3 d = end - start;
    float length = d.Length();
    if (length < 1e-6f) return false;
    // Ray normalises d, so the length travels separately: (0,0,0) to (0,0,5) casts along (0,0,1)
    // up to 5.
    return Raycast(Ray(start, d), hit, length, layerMask);
}

std::vector<Collider*> Physics::OverlapSphere(Vec3 center, float radius, int32_t layerMask) {
    std::vector<Collider*> out;
    for (Collider* c : Collider::All()) {
        if (!InMask(c->gameObject()->layer(), layerMask)) continue;
        if ((c->ClosestPoint(center) - center).SqrLength() <= radius * radius) out.push_back(c);
    }
    return out;
}

} // namespace eng
