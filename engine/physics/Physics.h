#pragma once
// Ray and line casts against the colliders of the world, filtered by a layer mask (bit n for
// layer n). Triggers are hit like solid colliders. Hits are ordered by distance; equal
// distances keep the colliders' creation order.
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Ray.h"

namespace eng {

class Physics {
public:
    static constexpr int32_t kAllLayers = -1;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The nearest hit along the ray within maxDistance.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        int32_t layerMask = kAllLayers);
    static bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                        int32_t layerMask = kAllLayers);
    // Every hit along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                              int32_t layerMask = kAllLayers);
    // The first collider on the segment from start to end.
    static bool Linecast(Vec3 start, Vec3 end, RaycastHit& hit, int32_t layerMask = kAllLayers);
    // Colliders whose volume touches the sphere.
    static std::vector<Collider*> OverlapSphere(Vec3 center, float radius, int32_t layerMask = kAllLayers);

    static bool InMask(int32_t layer, int32_t layerMask) {
        return layer >= 0 && layer < 32 && (static_cast<uint32_t>(layerMask) & (1u << layer)) != 0;
    }
};

} // namespace eng
