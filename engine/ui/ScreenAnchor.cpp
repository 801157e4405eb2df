/*
 * Derives local x and y from half the virtual screen: side -1, half width 640 and offset 20 give x
 * = -620.
 */
#include "engine/ui/ScreenAnchor.h"

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace eng::ui {

void ScreenAnchor::Apply() {
    const Vec2 half = EventSystem::VirtualScreenSize() * 0.5f;
    Transform& t = gameObject()->transform();
    const Vec3 at{side.x * half.x + offset.x, side.y * half.y + offset.y, t.localPosition().z};
    if (!(at == t.localPosition())) t.SetLocalPosition(at);
}

} // namespace eng::ui
