/*
 * Turns screen or viewport points into world rays. The screen version scales pixels to the 0 to 1
 * range and hands over to the viewport one, which chooses by the camera's kind.
 */
#include "engine/render/Projection.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace eng {

Ray ViewportPointToRay(const Camera& camera, Vec2 v) {
    if (camera.orthographic) {
        // Orthographic rays run parallel: the point moves the origin, not the direction.
        Vec3 origin = camera.ViewportToWorldPoint({v.x, v.y, camera.nearClipPlane});
        return Ray(origin, camera.forward());
    }
    Vec3 eye = camera.transform().position();
    Vec3 far = camera.ViewportToWorldPoint({v.x, v.y, 1.0f});
    Vec3 dir = far - eye;
    // The direction fans out from the eye, but the ray starts at the near plane.
    Vec3 origin = camera.ViewportToWorldPoint({v.x, v.y, camera.nearClipPlane});
    return Ray(origin, dir);
}

Ray ScreenPointToRay(const Camera& camera, Vec2 p) {
    // At least 1, so a screen without size does not divide by zero.
    float w = static_cast<float>(std::max(1, Screen::width()));
    float h = static_cast<float>(std::max(1, Screen::height()));
    return ViewportPointToRay(camera, {p.x / w, p.y / h});
}

} // namespace eng
