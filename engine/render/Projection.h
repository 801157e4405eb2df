#pragma once
// Rays from a camera through a point of the screen, for picking. They agree with the camera's
// own projections (Camera::WorldToViewportPoint and its inverse), so they follow the camera's
// position, rotation and field of view.
#include "engine/core/Math.h"
#include "engine/physics/Ray.h"

namespace eng {

class Camera;

// Screen point in pixels from the lower-left corner.
Ray ScreenPointToRay(const Camera& camera, Vec2 screenPoint);
// Viewport point from (0, 0) at the lower left to (1, 1) at the upper right.
Ray ViewportPointToRay(const Camera& camera, Vec2 viewportPoint);

} // namespace eng
