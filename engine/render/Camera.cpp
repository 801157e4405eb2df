/*
 * Keeps a process-wide list of cameras and converts points between world, viewport and screen
 * space. Awake adds a camera and OnDestroy removes it; the lookups go through allCameras, which
 * filters that list on each call. The screen conversions only scale the viewport ones, which share
 * the aspect ratio and the camera's position and rotation.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"

namespace eng {
namespace {
std::vector<Ref<Camera>>& Registry() {
    static std::vector<Ref<Camera>> r;
    return r;
}
} // namespace

void Camera::Awake() { Registry().push_back(Ref<Camera>(this)); }

void Camera::OnDestroy() {
    std::erase_if(Registry(), [this](const Ref<Camera>& c) { return !c || c.Get() == this; });
}

std::vector<Camera*> Camera::allCameras() {
    // Dead references go first, because the loop below dereferences each entry unchecked.
    std::erase_if(Registry(), [](const Ref<Camera>& c) { return !c; });
    std::vector<Camera*> out;
    for (const auto& c : Registry())
        if (c->isActiveAndEnabled()) out.push_back(c.Get());
    return out;
}

Camera* Camera::main() {
    for (Camera* c : allCameras())
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    return nullptr;
}

Camera* Camera::FindCameraForLayer(int32_t layer) {
    if (layer < 0 || layer > 31) return nullptr;
    Camera* best = nullptr;
    // Layer 5 tests bit 32 of the mask. The comparison is strict, so among equal depths the camera
    // registered first wins.
    for (Camera* c : allCameras())
        if ((c->cullingMask & (1 << layer)) != 0 && (!best || c->depth > best->depth)) best = c;
    return best;
}

namespace {
float Aspect() { return static_cast<float>(Screen::width()) / static_cast<float>(std::max(1, Screen::height())); }
} // namespace

// The camera looks along its own forward (+z turned by its world rotation); viewport x runs along
// its right and y along its up. Scale does not take part, as with any camera.
Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Vec3 rel = transform().rotation().Normalized().Inverse() * (world - transform().position());
    const float aspect = Aspect();
    if (orthographic) {
        float h = orthographicSize * 2.0f, w = h * aspect;
        return {rel.x / w + 0.5f, rel.y / h + 0.5f, rel.z};
    }
    // A point level with or behind the camera has no perspective image; it gets the centre, and
    // callers tell it by z not being positive.
    if (rel.z <= 0.0f) return {0.5f, 0.5f, rel.z};
    // Half the visible height at that depth: a field of view of 60 at depth 10 gives about 5.77,
    // so a point 5.77 above the axis lands on y = 1.
    float halfH = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad) * rel.z;
    float halfW = halfH * aspect;
    return {rel.x / (2 * halfW) + 0.5f, rel.y / (2 * halfH) + 0.5f, rel.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
    const float aspect = Aspect();
    Vec3 local;
    if (orthographic) {
        float h = orthographicSize * 2.0f, w = h * aspect;
        local = {(v.x - 0.5f) * w, (v.y - 0.5f) * h, v.z};
    } else {
        // The visible area shrinks with v.z, so at depth 0 every x and y gives the camera's own
        // position.
        float halfH = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad) * v.z;
        float halfW = halfH * aspect;
        local = {(v.x - 0.5f) * 2 * halfW, (v.y - 0.5f) * 2 * halfH, v.z};
    }
    return transform().position() + transform().rotation().Normalized() * local;
}

Vec3 Camera::forward() const { return transform().rotation().Normalized() * Vec3::Forward(); }

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec3 v = WorldToViewportPoint(world);
    return {v.x * Screen::width(), v.y * Screen::height(), v.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 s) const {
    return ViewportToWorldPoint({s.x / std::max(1, Screen::width()), s.y / std::max(1, Screen::height()), s.z});
}

} // namespace eng
